// The goodbye scene: the mascot pops in with its eye, the music stops at once, and 2 s after the
// build the application ends, whatever is tapped or pressed meanwhile.
#include "shell/SceneBye.h"

#include "shell/ShellKit.h"
#include "support/Harness.h"

#include "library/ZelvoAudio.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

using engine::Sprite;

namespace {

// Holds what both tests need: SetUp writes the scene's three pictures and a 60 s theme before any
// scene is built, and the tests then drive the scene through the harness clock. The folders are
// declared before the harness, so they are destroyed after it.
class ByeTest : public ::testing::Test {
protected:
    void SetUp() override {
        shellkit::addPictures(
            folders,
            {{"gfx/BackgroundNotif.jpg", 1024, 768}, {"gfx/TazuChara.png", 300, 380}, {"gfx/TazuMata.png", 196, 73}});
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60));
        support::BookFolders::initStore();
    }
    // Found by place in the tree: the scene's first child is the layer, whose child 0 is the
    // background and child 1 the mascot. Run a scene first, and expect null if that child is no
    // sprite.
    Sprite* mascot() const { return dynamic_cast<Sprite*>(harness.scene()->getChildren().at(0)->getChildren().at(1)); }

    support::BookFolders folders;
    support::Harness harness;
};

}  // namespace

TEST_F(ByeTest, TheMascotPopsInWithItsEyeAndTheMusicStops) {
    // The theme has to be playing first, or the check after the build would pass without the scene
    // stopping anything.
    ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    harness.runScene(SceneBye::scene());
    EXPECT_FALSE(ZelvoAudio::isBackgroundMusicPlaying());
    engine::Node* layer = harness.scene()->getChildren().at(0);
    EXPECT_EQ(layer->getTag(), 1);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_EQ(layer->getChildren()[0]->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(mascot()->getPosition(), engine::Vec2(512, 384));
    ASSERT_EQ(mascot()->getChildrenCount(), 1u);
    auto* eye = dynamic_cast<Sprite*>(mascot()->getChildren()[0]);
    ASSERT_TRUE(eye && eye->getTexture());
    EXPECT_EQ(eye->getTexture()->getPath(), folders.assets() + "gfx/TazuMata.png");
    // The sheet is 196 points wide and the eye shows its left half, 196 / 2 = 98.
    EXPECT_EQ(eye->getTextureRect(), engine::Rect(0, 0, 98, 73));
    EXPECT_EQ(eye->getPosition(), engine::Vec2(160, 230));

    // From nothing, past full size, back to it by 1 s.
    EXPECT_EQ(mascot()->getScale(), 0);
    float largest = 0;
    // Every frame is sampled because the overshoot lies between the two ends. The 1e-9 keeps
    // rounding in the clock from adding a frame after 1 s.
    while (harness.now() < 1.0 - 1e-9) {
        harness.frames(1);
        largest = std::max(largest, mascot()->getScale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_NEAR(mascot()->getScale(), 1, 1e-4);
    EXPECT_TRUE(harness.details("effect").empty());
    // It reports no screen.
    EXPECT_TRUE(shellkit::hostCalls().empty());
}

TEST_F(ByeTest, EndsTheApplicationTwoSecondsAfterItsBuildWhateverIsPressed) {
    harness.runScene(SceneBye::scene());
    shellkit::UnclaimedTouches unclaimed;
    for (double t : {0.2, 0.9, 1.5, 1.85}) {
        harness.advanceTo(t);
        harness.tap(512, 384);
        harness.tap(10, 10);
        harness.key(engine::KeyCode::BACK);
    }
    EXPECT_EQ(unclaimed.count(), 0);
    // 0.02 s before the end is just over one frame of 1/60 s, so the two checks pin the end
    // closely.
    harness.advanceTo(1.98);
    EXPECT_FALSE(harness.director()->isEnded());
    harness.advanceTo(2.0);
    EXPECT_TRUE(harness.director()->isEnded());
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run SceneBye"});
    // The sound engine is ended with the application.
    const auto effects = harness.records("effect");
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().detail, "end");
    EXPECT_NEAR(effects.back().time, 2.0, 1e-6);
}

// Uses no fixture, so no picture is ever added, and the store has to be set up by hand.
TEST(ByeWithoutPictures, StillEndsAtTwoSecondsAndFlagsTheEyeSheet) {
    support::BookFolders folders;
    support::BookFolders::initStore();
    support::Harness harness;
    harness.runScene(SceneBye::scene());
    for (const char* path : {"gfx/BackgroundNotif.jpg", "gfx/TazuChara.png", "gfx/TazuMata.png"})
        EXPECT_TRUE(harness.log().contains(std::string("HILANG ") + path)) << path;
    harness.advanceTo(2.0);
    EXPECT_TRUE(harness.director()->isEnded());
}
