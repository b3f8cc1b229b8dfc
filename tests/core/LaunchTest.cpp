// The application's start: the start hook, the drawing-surface attributes, the launch on the
// 1024 x 768 design frame for the screens the book meets, and going to the background and back.
#include "support/BookFolders.h"
#include "support/Harness.h"

#include "app/StoryBookApp.h"
#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "monetisation/ZelvoCrossAds.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/director/View.h"
#include "engine/jni/LoadEntry.h"
#include "engine/scene/Scene.h"
#include "engine/services/SoundEngine.h"

#include <gtest/gtest.h>

#ifdef STORYBOOK_WITH_JVM
#include "support/JvmFixture.h"

#include "monetisation/CrossAdsSettings.h"
#endif

using engine::Director;
using engine::FitPolicy;
using engine::Vec2;

namespace {

// The tests drive the one StoryBookApp object that appears once the load entry has run, then check
// the launch through state the whole process shares: the Director, its View, GlobalVar, the log
// and the recorded events. Since launch() acts on that state, each test arranges its folders,
// sounds, view or default frame size first and launches after. The lifecycle tests go on from a
// launched app, send it to the background and back, and read the frames, the effects and the
// music. The fixtures near the end repeat the launch with a Java host present.
StoryBookApp* startedApp() {
    engine::runLoadEntry(nullptr);
    return StoryBookApp::instance();
}

// The splash's sounds, so what it plays can be heard.
void addSplashSounds(const support::BookFolders& folders) {
    // A failed ASSERT returns only from this helper, so the calling test would go on without the
    // remaining sounds. The lengths matter: the 3 s sound must still be alive when a test looks at
    // it after 1 s of frames.
    ASSERT_TRUE(folders.addSound("sfx/zelvoworks.ogg", 3.0));
    ASSERT_TRUE(folders.addSound("sfx/tazu.ogg", 2.0));
    ASSERT_TRUE(folders.addSound("sfx/Shared/BS1.ogg", 30.0));
}

}  // namespace

TEST(StartHook, MakesTheOneApplicationAndLogsOnce) {
    // The capture has to open before the load entry, or the hook's line would be missed. The count
    // of 1 also needs a process in which the hook has not run yet.
    engine::LogCapture log;
    StoryBookApp* app = startedApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), app);
    EXPECT_EQ(log.count("storybookStartHook"), 1u);
    // Running the entry again must change nothing: the same object comes back and the count stays
    // at 1. That is what lets every test call startedApp() freely.
    engine::runLoadEntry(nullptr);
    EXPECT_EQ(StoryBookApp::instance(), app);
    EXPECT_EQ(log.count("storybookStartHook"), 1u);
    // A host can open the book's scenes by name, once the launch has set up the store.
    support::BookFolders folders;
    support::BookFolders::initStore();
    for (const char* name : {"SceneSplash", "SceneMenu"}) {
        // A round trip: the name creates a scene, and the scene gives the same name back, so the
        // registry and Director::sceneName have to agree on the spelling.
        engine::Scene* scene = engine::SceneRegistry::create(name);
        ASSERT_NE(scene, nullptr) << name;
        EXPECT_EQ(Director::sceneName(scene), name);
    }
}

TEST(StartHook, AsksForTheDrawingSurfaceAttributes) {
    StoryBookApp* app = startedApp();
    app->surfaceAttributes();
    ASSERT_TRUE(engine::View::hasSurfaceAttributes());
    // Fields not assigned below keep the struct's defaults, so the expectation is the defaults
    // plus these sizes.
    engine::SurfaceAttributes expected;
    expected.redBits = expected.greenBits = expected.blueBits = expected.alphaBits = 8;
    expected.depthBits = 24;
    expected.stencilBits = 8;
    EXPECT_EQ(engine::View::getSurfaceAttributes(), expected);
}

TEST(Launch, FitsTheDesignFrameToEveryScreen) {
    support::BookFolders folders;
    StoryBookApp* app = startedApp();
    // The policy follows the frame's shape against 4:3. 2048 x 1536 is exactly 4:3 and 1280 x 1024
    // is narrower, so both fix the height; 1025 x 768 is a single pixel too wide and already gets
    // ShowAll. With the height fixed at 768, a 1280 x 1024 frame shows 1280 * 768 / 1024 = 960
    // units across, and relativeSize is half of what is missing from the design width: (960 -
    // 1024) / 2 = -32.
    struct Case {
        engine::Size frame;
        FitPolicy policy;
        Vec2 winSize;
        Vec2 relativeSize;
    } cases[] = {
        {{2048, 1536}, FitPolicy::FixedHeight, {1024, 768}, {0, 0}},
        {{1025, 768}, FitPolicy::ShowAll, {1024, 768}, {0, 0}},
        {{1920, 1080}, FitPolicy::ShowAll, {1024, 768}, {0, 0}},
        {{1280, 1024}, FitPolicy::FixedHeight, {960, 768}, {-32, 0}},
        {{1024, 768}, FitPolicy::FixedHeight, {1024, 768}, {0, 0}},
    };
    for (const Case& c : cases) {
        // launch() keeps a view it finds, so the director and the previous round's view must go
        // first; otherwise the new default frame size would have no effect on this round.
        Director::destroyInstance();
        engine::AutoreleasePool::drain();
        engine::View::setDefaultFrameSize(c.frame);
        ASSERT_TRUE(app->launch());
        engine::View* view = Director::getInstance()->getView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getTitle(), "Tazu Rore Qelum");
        EXPECT_EQ(view->getFrameSize(), c.frame);
        EXPECT_EQ(view->getFitPolicy(), c.policy) << c.frame;
        EXPECT_EQ(GlobalVar::winSize, c.winSize) << c.frame;
        EXPECT_EQ(GlobalVar::relativeSize, c.relativeSize) << c.frame;
        // The comparison is exact, so the expected value is divided in float and then widened. A
        // plain 1.0 / 60 differs from it in the later digits and would not match.
        EXPECT_EQ(Director::getInstance()->getFrameInterval(), double(1.0f / 60));
    }
    Director::destroyInstance();
    engine::AutoreleasePool::drain();
}

TEST(Launch, KeepsAViewSetBeforeIt) {
    support::BookFolders folders;
    // The harness brings its own view, with its own title, before the launch gets a chance to make
    // one.
    support::Harness harness({1280, 1024});
    engine::View* before = harness.view();
    ASSERT_TRUE(startedApp()->launch());
    EXPECT_EQ(harness.view(), before);
    EXPECT_EQ(before->getTitle(), "storybook test");
    // The view object and its title are left alone, yet the launch still fits the design frame to
    // it: 1280 x 1024 gives the same 960 x 768 as in the table above.
    EXPECT_EQ(before->getFitPolicy(), FitPolicy::FixedHeight);
    EXPECT_EQ(GlobalVar::winSize, Vec2(960, 768));
}

TEST(Launch, SetsUpTheStoreBeforeTheSplashRunsFirst) {
    support::BookFolders folders;
    addSplashSounds(folders);
    support::Harness harness({1920, 1080});
    ASSERT_TRUE(startedApp()->launch());
    // This warning is Indonesian for a key that was not set at the start. Its absence is the sign
    // that the store was filled before the splash came to read it.
    EXPECT_FALSE(harness.log().contains("WARNING : Key Belum di set di awal"));
    // The test advances no frames, so both records come from the launch itself. Comparing whole
    // lists also rules out a second scene or a second sound.
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run SceneSplash"});
    EXPECT_EQ(harness.details("effect"), std::vector<std::string>{"play sfx/zelvoworks.ogg id=1"});
    engine::Scene* scene = harness.scene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0]->getTag(), 1);
    EXPECT_FALSE(Director::getInstance()->isTransitionRunning());
}

TEST(Launch, WithoutAHostTheCrossPromotionRequestIsSkipped) {
    support::BookFolders folders;
    support::Harness harness;
    ASSERT_TRUE(startedApp()->launch());
    EXPECT_EQ(ZelvoCrossAds::_packageName, "");
    EXPECT_EQ(ZelvoCrossAds::_requestURL, "");
    // Half a second of frames gives a request that starts late the time to show up, so the empty
    // list does not just mean the test looked too early.
    harness.advance(0.5);
    EXPECT_TRUE(harness.details("download").empty());
}

TEST(Lifecycle, BackgroundStopsTheFramesAndPausesTheSound) {
    support::BookFolders folders;
    addSplashSounds(folders);
    support::Harness harness;
    StoryBookApp* app = startedApp();
    ASSERT_TRUE(app->launch());
    // One second in, the jingle has 2 s left, so it is there to be paused.
    harness.advance(1.0);
    ZelvoAudio::playBackgroundMusic("sfx/Shared/BS1", true);
    engine::SoundEngine* sound = engine::SoundEngine::getInstance();
    ASSERT_EQ(sound->effects().size(), 1u);  // the jingle, 3 s long

    app->enterBackground();
    EXPECT_FALSE(ZelvoAudio::isBackgroundMusicPlaying());
    EXPECT_TRUE(sound->music().paused);
    EXPECT_TRUE(sound->effects()[0].paused);
    // Counted after the app has gone to the background, so the 10 s below must add no frame at
    // all.
    const uint64_t framesBefore = Director::getInstance()->getTotalFrames();
    harness.advance(10.0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), framesBefore);
    // The jingle waits, paused, instead of running out while nobody hears it.
    ASSERT_EQ(sound->effects().size(), 1u);

    app->enterForeground();
    EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
    EXPECT_FALSE(sound->effects()[0].paused);

    // The splash's timeline lost the 10 s spent in the background: the hand-over comes 10 s late.
    harness.advanceTo(19.3);
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run SceneSplash"});
    // The hand-over is due after 9.4 s of splash, plus the 10 s away: 19.4 s. The stops at 19.3
    // and 19.45 bracket it, and the recorded time may be off by one frame.
    harness.advanceTo(19.45);
    auto scenes = harness.records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneMenu via fade 1.000");
    EXPECT_NEAR(scenes[1].time, 19.4, 1.0 / 60);
}

TEST(Lifecycle, BackgroundAndForegroundStepsKeepTheirOrder) {
    // Background: frames stop, then the effects pause, then the music; foreground: frames start,
    // then the effects resume, then the music. Each sound step records itself as it begins, so it
    // sees the steps before it done and its own not yet.
    support::BookFolders folders;
    addSplashSounds(folders);
    support::Harness harness;
    StoryBookApp* app = startedApp();
    ASSERT_TRUE(app->launch());
    ZelvoAudio::playBackgroundMusic("sfx/Shared/BS1", true);
    engine::SoundEngine* sound = engine::SoundEngine::getInstance();
    std::vector<std::string> seen;
    // The listener holds references to this test's locals, so it has to be removed before they go
    // out of scope.
    engine::Recorder::setListener([&](const engine::Record& record) {
        // Records of other kinds are dropped, since they would add lines to the list compared
        // below.
        if (record.kind != "effect" && record.kind != "music") return;
        const bool frames = Director::getInstance()->isAnimating();
        const bool musicPaused = sound->music().paused;
        // This needs the splash's jingle to be playing. With no effect present, at(0) throws
        // instead of reading past the end.
        const bool effectPaused = sound->effects().at(0).paused;
        seen.push_back(record.kind + " " + record.detail + ": frames " + (frames ? "on" : "off") + ", effect " +
                       (effectPaused ? "paused" : "playing") + ", music " + (musicPaused ? "paused" : "playing"));
    });
    app->enterBackground();
    app->enterForeground();
    engine::Recorder::setListener(nullptr);
    // Each line shows the state just before its own step takes hold. In the second line the effect
    // is already paused while the music still plays, which places the effects before the music;
    // swapping two steps would change at least one line.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "effect pause all: frames off, effect playing, music playing",
                        "music pause: frames off, effect paused, music playing",
                        "effect resume all: frames on, effect paused, music paused",
                        "music resume: frames on, effect playing, music paused",
                    }));
}

TEST(Lifecycle, TwoBackgroundStepsResumeOnce) {
    support::BookFolders folders;
    addSplashSounds(folders);
    support::Harness harness;
    StoryBookApp* app = startedApp();
    ASSERT_TRUE(app->launch());
    ZelvoAudio::playBackgroundMusic("sfx/Shared/BS1", true);
    app->enterBackground();
    // Pauses do not nest: one return to the foreground undoes both background steps, for the
    // frames, the effects and the music alike.
    app->enterBackground();
    app->enterForeground();
    EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(engine::SoundEngine::getInstance()->effects()[0].paused);
}

#ifdef STORYBOOK_WITH_JVM
namespace {

class LaunchOnHost : public support::JvmTest {
protected:
    void SetUp() override {
        support::JvmTest::SetUp();
        // Nothing listens there: the list download fails at once and the launch goes on.
        ASSERT_TRUE(CrossAdsSettings::setServerBase("https://127.0.0.1:9"));
    }
};

// The server address is still set by the inherited SetUp, so when the request is skipped the
// reason is the empty package name and not a missing server.
class LaunchOnHostWithoutHelper : public LaunchOnHost {
protected:
    support::JvmProfile profile() const override { return {{"com/zelvoworks/wrapper/RozediviWrapper"}}; }
};

}  // namespace

TEST_F(LaunchOnHost, HandsThePackageNameToCrossPromotion) {
    support::BookFolders folders;
    support::Harness harness;
    // The answer must be in place before the launch, which is when the name is asked for.
    support::Jvm::answer("com/zelvoworks/wrapper/RozediviWrapper.getPackageName", "com.example.book");
    ASSERT_NE(StoryBookApp::instance(), nullptr);  // made when Java loaded the library
    ASSERT_TRUE(StoryBookApp::instance()->launch());
    EXPECT_EQ(ZelvoCrossAds::_packageName, "com.example.book");
    const auto downloads = harness.details("download");
    // Checked with ASSERT because the next line indexes the first entry. Only the start of the
    // download is compared; its failure does not matter here.
    ASSERT_FALSE(downloads.empty());
    EXPECT_EQ(downloads[0],
              "start https://127.0.0.1:9/cross/v2/ads_request/com.example.book/android -> internal/ZELAds.json");
    const auto host = harness.details("host");
    // Other host calls may follow, so only the first one is pinned: the package name is asked for
    // before anything else.
    ASSERT_GE(host.size(), 1u);
    EXPECT_EQ(host[0],
              "com/zelvoworks/wrapper/RozediviWrapper.getPackageName ()Ljava/lang/String; -> \"com.example.book\"");
}

TEST_F(LaunchOnHostWithoutHelper, GivesAnEmptyNameAndSkipsTheRequest) {
    support::BookFolders folders;
    support::Harness harness;
    ASSERT_TRUE(StoryBookApp::instance()->launch());
    EXPECT_EQ(ZelvoCrossAds::_packageName, "");
    harness.advance(0.5);
    EXPECT_TRUE(harness.details("download").empty());
    const auto host = harness.details("host");
    ASSERT_GE(host.size(), 1u);
    EXPECT_EQ(host[0], "com/zelvoworks/wrapper/RozediviWrapper.getPackageName ()Ljava/lang/String; missing");
    // The failed lookup does not hold up the launch: the splash runs as usual.
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run SceneSplash"});
}
#endif
