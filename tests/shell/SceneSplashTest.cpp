// The splash as a person sees and hears it: the maker's picture and jingle, the mascot's title pop,
// glow and blink, and the fade to the menu at 9.4 s, whatever the child taps meanwhile.
#include "shell/SceneSplash.h"

#include "support/BookFolders.h"
#include "support/Harness.h"
#include "support/PictureFixture.h"

#include "library/ZelvoAudio.h"
#include "monetisation/ZelvoAds.h"
#include "shell/SceneMenu.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

using engine::Sprite;

namespace {

using support::Picture;
// The first two pictures share 1024 x 768, so a lookup by size cannot tell them apart; splash()
// therefore goes by position instead. The 196-wide picture holds two 98-wide frames side by side.
// The last test also uses this list as the pictures to be reported as absent.
const Picture kPictures[] = {
    {"gfx/SplashZelvoWorks.jpg", 1024, 768}, {"gfx/TazuBackground.jpg", 1024, 768},
    {"gfx/GlowPreviewScene.png", 300, 300},  {"gfx/TazuTali.png", 20, 200},
    {"gfx/TazuBintang.png", 120, 120},       {"gfx/TazuChara.png", 300, 400},
    {"gfx/TazuMata.png", 196, 73},           {"gfx/TazuTitle.png", 500, 200},
    {"gfx/LogoZelvo.png", 100, 80},          {"gfx/copyright.png", 400, 30},
};

// Assets are laid down in SetUp, before run() builds the scene. The accessors below go through
// layer, which is null until run() has set it, so a test calls run() before any of them.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Picture& p : kPictures) ASSERT_TRUE(folders.addPicture(p.path, p.width, p.height)) << p.path;
        ASSERT_TRUE(folders.addSound("sfx/zelvoworks.ogg", 3.5));
        ASSERT_TRUE(folders.addSound("sfx/tazu.ogg", 2.0));
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60.0));
        support::BookFolders::initStore();
    }

    void run() {
        harness.runScene(SceneSplash::scene());
        layer = dynamic_cast<SceneSplash*>(harness.scene()->getChildren().at(0));
        ASSERT_NE(layer, nullptr);
    }

    // The layer's sprites by picture size, as the fixture made them all different.
    Sprite* sprite(int width, int height) const {
        // Returns the first child whose size matches exactly, skipping nodes that are not sprites,
        // and null when none matches. A new picture of an already used size would make the result
        // depend on child order.
        for (engine::Node* child : layer->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(child);
            if (s && s->getContentSize() == engine::Size(float(width), float(height))) return s;
        }
        return nullptr;
    }
    // The maker's picture is added last and so lies over everything else until it is hidden at 4
    // s.
    Sprite* splash() const { return dynamic_cast<Sprite*>(layer->getChildren().back()); }
    Sprite* glow() const { return sprite(300, 300); }
    Sprite* title() const { return sprite(500, 200); }
    // The width is that of one frame, 196 / 2 = 98, because the sprite shows a part of its picture
    // rather than the whole.
    Sprite* eye() const { return sprite(98, 73); }

    // Declared before harness, so it is destroyed after it and the asset folders outlast whatever
    // the harness runs.
    support::BookFolders folders;
    support::Harness harness;
    SceneSplash* layer = nullptr;
};

}  // namespace

TEST_F(SplashTest, BuildsItsPicturesInDrawingOrder) {
    run();
    const auto& children = layer->getChildren();
    ASSERT_EQ(children.size(), 10u);
    // Rows follow child order. With every local z-order at 0, that order alone decides what covers
    // what, so moving an addChild in the scene means moving its row here.
    struct Expected {
        engine::Size size;
        engine::Vec2 position;
    } expected[] = {
        {{1024, 768}, {512, 384}}, {{300, 300}, {169, 485}},  {{20, 200}, {170, 568}},  {{120, 120}, {169, 485}},
        {{300, 400}, {279, 474}},  {{98, 73}, {250, 521}},    {{500, 200}, {675, 458}}, {{100, 80}, {958, 710}},
        {{400, 30}, {512, 200}},   {{1024, 768}, {512, 384}},
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->getContentSize(), expected[i].size) << i;
        EXPECT_EQ(children[i]->getPosition(), expected[i].position) << i;
        EXPECT_EQ(children[i]->getLocalZOrder(), 0) << i;
    }
    // The first and last rows have equal size and position, so only the texture path proves that
    // the maker's picture, not the background, is on top.
    auto* maker = dynamic_cast<Sprite*>(children.back());
    ASSERT_TRUE(maker && maker->getTexture());
    EXPECT_EQ(maker->getTexture()->getPath(), folders.assets() + "gfx/SplashZelvoWorks.jpg");
    EXPECT_EQ(eye()->getTextureRect(), engine::Rect(0, 0, 98, 73));
    EXPECT_EQ(harness.scene()->getChildren()[0]->getTag(), 1);
}

TEST_F(SplashTest, TimelineShowsAndPlaysEachStepOnTime) {
    run();
    // Rows sit just before and after a step, such as 3.98 and 4.02 around the change at 4.0 s. The
    // glow turns 360 degrees a second from 6.8 s: at 7.30 that is 0.5 x 360 = 180, and it rests at
    // 360 from 7.8 s. An eyeX of 98 is the second frame, seen at 7.70 and 8.10 with the first
    // frame between, which makes two blinks. The effects column counts all sounds so far.
    struct Case {
        double time;
        bool splashShown, glowShown;
        float titleScale, glowRotation;
        float eyeX;
        std::size_t effects;
    } cases[] = {
        {0.02, true, false, 0.5f, 0, 0, 1},    {3.98, true, false, 0.5f, 0, 0, 1},
        {4.02, false, false, 0.5f, 0, 0, 2},   {4.15, false, false, 0.5f, 0, 0, 2},
        {4.95, false, false, 1.2f, 0, 0, 2},   {5.45, false, false, 1.0f, 0, 0, 2},
        {6.78, false, false, 1.0f, 0, 0, 2},   {6.85, false, true, 1.0f, 18, 0, 2},
        {7.30, false, true, 1.0f, 180, 0, 2},  {7.50, false, true, 1.0f, 252, 0, 2},
        {7.70, false, true, 1.0f, 324, 98, 2}, {7.90, false, true, 1.0f, 360, 0, 2},
        {8.10, false, true, 1.0f, 360, 98, 2}, {8.30, false, true, 1.0f, 360, 0, 2},
        {9.30, false, true, 1.0f, 360, 0, 2},
    };
    // One run is carried through all rows, so they must stay in rising time. Half a degree of
    // rotation is only about 1.4 ms of turning, so a changed sample time needs its angle worked
    // out again.
    for (const Case& c : cases) {
        harness.advanceTo(c.time);
        EXPECT_EQ(splash()->isVisible(), c.splashShown) << c.time;
        EXPECT_EQ(glow()->isVisible(), c.glowShown) << c.time;
        EXPECT_NEAR(title()->getScale(), c.titleScale, 0.02) << c.time;
        EXPECT_NEAR(glow()->getRotation(), c.glowRotation, 0.5) << c.time;
        EXPECT_EQ(eye()->getTextureRect().origin.x, c.eyeX) << c.time;
        EXPECT_EQ(harness.records("effect").size(), c.effects) << c.time;
    }
    const auto effects = harness.records("effect");
    EXPECT_EQ(effects[0].detail, "play sfx/zelvoworks.ogg id=1");
    EXPECT_NEAR(effects[0].time, 0.0, 1e-9);
    EXPECT_EQ(effects[1].detail, "play sfx/tazu.ogg id=2");
    EXPECT_NEAR(effects[1].time, 4.0, 1.0 / 60);
    // The splash's two music stops, tested further down, leave no record here because no music is
    // playing.
    EXPECT_TRUE(harness.details("music").empty());
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run SceneSplash"});
}

TEST_F(SplashTest, HandsOverToTheMenuAt9Point4WithAOneSecondFade) {
    run();
    harness.advanceTo(9.38);
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run SceneSplash"});
    harness.advanceTo(9.41);
    const auto scenes = harness.records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneMenu via fade 1.000");
    EXPECT_NEAR(scenes[1].time, 9.4, 1.0 / 60);
    EXPECT_TRUE(harness.director()->isTransitionRunning());
    // The fade starts at 9.4 s and lasts one second, so it is over at 10.4; only then is the
    // running scene the menu itself.
    harness.advanceTo(10.42);
    EXPECT_FALSE(harness.director()->isTransitionRunning());
    engine::Scene* menu = harness.director()->getRunningScene();
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<SceneMenu*>(menu->getChildren()[0]), nullptr);
    EXPECT_EQ(menu->getChildren()[0]->getTag(), 1);
    // Waiting well past the hand-over shows that the timeline does not replace the scene a second
    // time.
    harness.advanceTo(20);
    EXPECT_EQ(harness.records("scene").size(), 2u);
}

TEST_F(SplashTest, StopsMusicAtItsBuildAndAgainAt4Point2) {
    // Music has to be playing before the scene is built, or the first stop would have nothing to
    // act on and could not be seen.
    ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    run();
    EXPECT_FALSE(ZelvoAudio::isBackgroundMusicPlaying());
    harness.advanceTo(2.0);
    // Started again after the first stop, so that the second one has music to end; 4.18 and 4.22
    // then bracket it.
    ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    harness.advanceTo(4.18);
    EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
    harness.advanceTo(4.22);
    EXPECT_FALSE(ZelvoAudio::isBackgroundMusicPlaying());
    // Music started after that plays on: the splash starts and stops nothing else.
    harness.advanceTo(4.5);
    ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    harness.advanceTo(9.3);
    EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
    // Names are given without an extension and recorded with ".ogg". The list being exact, a third
    // stop anywhere up to 9.3 s would fail here.
    EXPECT_EQ(harness.details("music"),
              (std::vector<std::string>{"play sfx/theme.ogg loop", "stop", "play sfx/theme.ogg loop", "stop",
                                        "play sfx/theme.ogg loop"}));
}

TEST_F(SplashTest, TapsAndKeysChangeNothing) {
    run();
    // The points are the middle of the screen, the small logo, the mascot and an empty corner.
    const engine::Vec2 points[] = {{512, 384}, {958, 710}, {279, 474}, {10, 10}};
    // The last round of input comes at 9.2 s, so all of it reaches the splash and none the menu.
    for (double t : {0.5, 3.0, 4.1, 6.0, 8.0, 9.2}) {
        harness.advanceTo(t);
        for (engine::Vec2 p : points) harness.tap(p.x, p.y);
        harness.key(engine::KeyCode::BACK);
    }
    harness.advanceTo(9.38);
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run SceneSplash"});
    // Two effects are the splash's own sounds, so a tap has added no touch sound either.
    EXPECT_EQ(harness.details("effect").size(), 2u);
    harness.advanceTo(9.41);
    const auto scenes = harness.records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NEAR(scenes[1].time, 9.4, 1.0 / 60);
}

TEST_F(SplashTest, HidesTheBannerAndReportsNoScreen) {
    // Set to true first, so that the false after run() must come from the splash. It is read
    // before time advances, which ties the change to building or running the scene, not to a later
    // step.
    ZelvoAds::_allowBanner = true;
    run();
    EXPECT_FALSE(ZelvoAds::_allowBanner);
    harness.advanceTo(9.3);  // before the menu, which reports its own screen
    for (const std::string& call : harness.details("host"))
        EXPECT_EQ(call.find("logScreen"), std::string::npos) << call;
}

TEST(SplashWithoutPictures, RunsItsTimelineOverEmptySprites) {
    support::BookFolders folders;
    support::BookFolders::initStore();
    support::Harness harness;
    harness.runScene(SceneSplash::scene());
    // Each absent picture must be named in the log, while the scene is still built.
    for (const Picture& p : kPictures) EXPECT_TRUE(harness.log().contains(std::string("HILANG ") + p.path)) << p.path;
    harness.advanceTo(9.41);
    EXPECT_EQ(harness.details("scene"),
              (std::vector<std::string>{"run SceneSplash", "replace SceneMenu via fade 1.000"}));
    // With no sound files added, no effect is recorded, yet the hand-over above still comes on
    // time.
    EXPECT_TRUE(harness.details("effect").empty());
}
