// The closing scene as the child and the parent meet it after the last page: the ending song once
// whatever the music setting, and on to the more-apps scene by the close button, the back key or,
// in automatic mode, by itself at 77.5 s, with an interstitial request and the right music after.
#include "shell/SceneTamat.h"

#include "shell/ShellKit.h"
#include "support/Harness.h"

#include "core/CustomVar.h"
#include "library/ZelvoAudio.h"
#include "monetisation/ZelvoAds.h"
#include "shell/SceneMore.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const std::vector<shellkit::Picture> kPictures = {
    {"gfx/BackgroundNotif.jpg", 1024, 768}, {"gfx/DialogTamat.png", 760, 520}, {"gfx/ButtonClose.png", 90, 90}};
// The centre of the close button, the same point as the third position expected in the first test.
constexpr float kCloseX = 970, kCloseY = 714;
// Compared whole with the lines of shellkit::hostCalls(), so class, method, signature and argument
// must all match. That helper drops a trailing " missing", which lets the same text serve with or
// without a host.
const std::string kInterstitial = "com/zelvoworks/library/KidozInterstitialAdsWrapper.showInterstitialAds (Z)V false";

// Scene runs are made by start(), not by SetUp, so that one test can go through several settings,
// each with a harness of its own.
class TamatTest : public ::testing::Test {
public:
    void SetUp() override {
        shellkit::addPictures(folders, kPictures);
        ASSERT_TRUE(folders.addSound("sfx/touch.ogg", 0.3));
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60));
        // Longer than the 77.5 s wait, so the song is still playing when the scene acts on it and
        // a stop shows up in the records.
        ASSERT_TRUE(folders.addSound("sfx/tamat.ogg", 85));
        support::BookFolders::initStore();
        // The first request of a process is swallowed; these tests look at the ones after it.
        ZelvoAds::_isFirstAd = false;
    }

    // A fresh run of the scene with the music setting and story mode given.
    void start(bool musicOn, bool automatic) {
        // The order matters. The old harness goes first and leftover music is stopped before the
        // new one exists, so the new run's records begin with the ending song. Both settings are
        // in place before scene() builds the layer.
        harness.reset();
        ZelvoAudio::stopBackgroundMusic();
        ZelvoAudio::setMusicEnabled(musicOn);
        CustomVar::autoPlay = automatic;
        harness.emplace();
        harness->runScene(SceneTamat::scene());
    }
    // When the scene handed over to the more-apps scene, or -1.
    double handOverTime() const {
        // Matches the whole text, so a different target or fade length counts as no hand-over. The
        // -1 cannot be mistaken for a real time, since the clock starts at 0.
        for (const engine::Record& r : harness->records("scene"))
            if (r.detail == "replace SceneMore via fade 0.250") return r.time;
        return -1;
    }
    std::vector<std::string> musicAfter(double time) const {
        std::vector<std::string> found;
        // The small slack keeps records made at the same instant as the hand-over, including the
        // stop and the theme, which are recorded just before the scene change.
        for (const engine::Record& r : harness->records("music"))
            if (r.time >= time - 1e-9) found.push_back(r.detail);
        return found;
    }

    support::BookFolders folders;
    // Empty until start() fills it, so tests call start() before using harness.
    std::optional<support::Harness> harness;
};

}  // namespace

TEST_F(TamatTest, PlaysTheEndingSongOnceWhateverTheMusicSetting) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        start(musicOn, false);
        // Read without advancing time: the song starts as the scene is run, and the second pass
        // shows that it does so with music off.
        EXPECT_EQ(harness->details("music"), std::vector<std::string>{"play sfx/tamat.ogg once"});
        engine::Node* layer = harness->scene()->getChildren().at(0);
        EXPECT_EQ(layer->getTag(), 1);
        const auto& children = layer->getChildren();
        ASSERT_EQ(children.size(), 3u);
        const engine::Vec2 positions[] = {{512, 384}, {512, 440}, {970, 714}};
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(children[i]->getPosition(), positions[i]) << i;
        // The list is exact, so opening the scene may report its screen but make no other host
        // call, an ad request included.
        EXPECT_EQ(shellkit::hostCalls(),
                  std::vector<std::string>{
                      "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneTamat\""});
    }
}

TEST_F(TamatTest, WhatPlaysOnLeavingFollowsHowAndWhenTheSceneIsLeft) {
    // Before 77.5 s, leaving must stop the song and start the theme if music is on. After it,
    // manual mode has already switched to the theme, so leaving adds nothing. Automatic mode does
    // both at 77.5 s, so its records belong to the hand-over.
    struct Case {
        const char* name;
        bool automatic, musicOn;
        double closeAt;  // when the close button or back key is used; 0 for none
        bool byKey;
        std::vector<std::string> atHandOver;  // music records from the hand-over on
        std::vector<std::string> at77;        // music records between 77.5 s and the hand-over
    } cases[] = {
        {"close before 77.5 s, music on", false, true, 10, false, {"stop", "play sfx/theme.ogg loop"}, {}},
        {"back key before 77.5 s, music off", false, false, 10, true, {"stop"}, {}},
        {"close after 77.5 s, music on", false, true, 80, false, {}, {"play sfx/theme.ogg loop"}},
        {"back key after 77.5 s, music off", false, false, 80, true, {}, {}},
        {"automatic, music on", true, true, 0, false, {"stop", "play sfx/theme.ogg loop"}, {}},
        {"automatic, music off", true, false, 0, false, {"stop"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.musicOn, c.automatic);
        if (c.closeAt > 0) {
            harness->advanceTo(c.closeAt);
            if (c.byKey) harness->key(engine::KeyCode::BACK);
            else harness->tap(kCloseX, kCloseY);
        }
        // Before the 85 s song would end by itself.
        harness->advanceTo(c.closeAt > 0 ? c.closeAt + 2 : 79);
        const double left = handOverTime();
        ASSERT_GT(left, 0);
        if (c.automatic) {
            EXPECT_NEAR(left, 77.5, 1.0 / 60);
        }
        EXPECT_EQ(musicAfter(left), c.atHandOver);
        std::vector<std::string> between;
        // The upper bound complements the one in musicAfter(), so no record lands in both lists.
        // For a close at 10 s the hand-over is long before 77.4 and the window is empty.
        for (const engine::Record& r : harness->records("music"))
            if (r.time > 77.4 && r.time < left - 1e-9) between.push_back(r.detail);
        EXPECT_EQ(between, c.at77);
        // With music off and the song left to run, it plays on into the more-apps scene.
        if (c.closeAt > 77.5 && !c.musicOn) {
            EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
        }
    }
}

TEST_F(TamatTest, AutomaticModeLeavesWithTheAdThenTheThemeThenTheFade) {
    start(true, true);
    harness->advanceTo(77.45);
    EXPECT_EQ(handOverTime(), -1);
    harness->advanceTo(77.55);
    // Merging the kinds into one list checks their order, which separate lists could not. Host
    // calls are not among them, so the ad request below is checked for presence, not for its
    // place.
    const std::vector<std::string> order = shellkit::recordsOf({"music", "scene", "effect"});
    EXPECT_EQ(order, (std::vector<std::string>{
                         "music play sfx/tamat.ogg once",
                         "scene run SceneTamat",
                         "music stop",
                         "music play sfx/theme.ogg loop",
                         "effect stop all",
                         "scene replace SceneMore via fade 0.250",
                     }));
    std::vector<std::string> calls = shellkit::hostCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), kInterstitial), calls.end());
    // Half a second outlasts the 0.25 s fade.
    harness->advance(0.5);
    EXPECT_NE(harness->findFirstOf<SceneMore>(), nullptr);
}

TEST_F(TamatTest, ManualModeStaysAfterTheWaitWithTheTheme) {
    start(true, false);
    harness->advanceTo(77.55);
    // No stop appears between the two: the theme takes over from the song directly.
    EXPECT_EQ(harness->details("music"),
              (std::vector<std::string>{"play sfx/tamat.ogg once", "play sfx/theme.ogg loop"}));
    // Far beyond the wait, to show that manual mode has no later exit of its own.
    harness->advanceTo(200);
    EXPECT_EQ(handOverTime(), -1);
    EXPECT_NE(harness->findFirstOf<SceneTamat>(), nullptr);
}

TEST_F(TamatTest, ATapLeavesAfterItsBounceTheBackKeyHalfASecondLaterOnce) {
    // The back key takes twice as long as a tap. In the third case the first tap decides: the
    // hand-over stays at 0.5 s, with one touch sound and one ad request for three presses.
    struct Case {
        const char* name;
        std::function<void(support::Harness&)> press;
        double after;  // from the press to the hand-over
    } cases[] = {
        {"tap", [](support::Harness& h) { h.tap(kCloseX, kCloseY); }, 0.5},
        {"back key", [](support::Harness& h) { h.key(engine::KeyCode::BACK); }, 1.0},
        {"tap twice and the back key",
         [](support::Harness& h) {
             h.tap(kCloseX, kCloseY);
             h.tap(kCloseX, kCloseY);
             h.key(engine::KeyCode::BACK);
         },
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(true, false);
        harness->advanceTo(5);
        c.press(*harness);
        harness->advanceTo(7);
        const auto scenes = harness->records("scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_NEAR(scenes[1].time, 5 + c.after, 0.05);
        std::size_t touches = 0;
        // Adds 1 for each record that begins with this text, since what follows the name, such as
        // the play's id, may differ.
        for (const std::string& e : harness->details("effect")) touches += e.rfind("play sfx/touch.ogg", 0) == 0;
        EXPECT_EQ(touches, 1u);
        std::vector<std::string> calls = shellkit::hostCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kInterstitial), 1);
    }
}

TEST_F(TamatTest, APressUnderWayWhenAutomaticModeLeavesStartsNoSecondHandOver) {
    start(true, true);
    // The press's own hand-over would come at about 77.7 s, inside the 0.25 s fade.
    harness->advanceTo(77.15);
    harness->tap(kCloseX, kCloseY);
    harness->advanceTo(80);
    EXPECT_EQ(harness->records("scene").size(), 2u);
    EXPECT_NEAR(handOverTime(), 77.5, 1.0 / 60);
}

TEST_F(TamatTest, TapsOffTheButtonAndOtherKeysDoNothing) {
    start(true, false);
    // Created after start(), which replaces the harness, so that it listens during the run under
    // test.
    shellkit::UnclaimedTouches unclaimed;
    harness->advanceTo(2);
    harness->tap(500, 400);
    // The button's picture is 90 wide around x 970, reaching from 925 to 1015, so 900 misses it at
    // the same height.
    harness->tap(900, 714);
    harness->key(engine::KeyCode::MENU);
    // Unlike key(BACK) in the tests above, this call alone must not leave the scene.
    harness->pressKey(engine::KeyCode::BACK);
    harness->advanceTo(5);
    // Zero means the scene claimed even the taps that missed its button, so nothing behind it
    // receives them.
    EXPECT_EQ(unclaimed.count(), 0);
    EXPECT_EQ(harness->details("scene").size(), 1u);
    EXPECT_TRUE(harness->details("effect").empty());
}

TEST_F(TamatTest, AnOddCrossInterstitialCounterSkipsTheRequest) {
    // The -1 row still expects a request although the number is odd. In C++ -1 % 2 is -1, so a
    // check for a remainder of 1 lets it through, while one for any non-zero remainder would fail
    // this row.
    struct Case {
        int counter;
        bool requested;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        ZelvoAds::_crossInterstitialCounter = c.counter;
        start(true, false);
        harness->tap(kCloseX, kCloseY);
        harness->advance(1.0);
        std::vector<std::string> calls = shellkit::hostCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kInterstitial), c.requested ? 1 : 0);
        // Skipping the ad must not hold up the exit: the hand-over happens in every row.
        EXPECT_GT(handOverTime(), 0);
    }
    // The counter is static and outlives the test; an odd value left behind would suppress the
    // request that other tests here expect.
    ZelvoAds::_crossInterstitialCounter = 0;
}
