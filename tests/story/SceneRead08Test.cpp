// Page 8 as a child sees and hears it: eleven tap animations with their sounds, the blinking window
// eyes cut from their sheet, the two turning glows over the prophet's single picture, the falling
// coconuts, the ring of automatic mode and the turn to page 9 after 23 s.
#include "story/PageChecks.h"
#include "support/StoryStage.h"
#include "support/TempFolder.h"

#include "core/CustomVar.h"
#include "story/SceneRead08.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using pagecheck::Cue;
using pagecheck::kFrame;
using support::StoryStage;

namespace {

// A point inside one region only, for each of the eleven animations.
constexpr engine::Vec2 kEyes1{278, 600}, kEyes2{432, 598}, kPalm1{625, 600}, kPalm2{950, 500}, kMother{130, 200},
    kChild{40, 280}, kProphet{590, 200}, kRed{750, 250}, kGreen{860, 250}, kPink{960, 250}, kBucket{260, 150};

constexpr const char* kEyeSheet = "SceneRead08/MataAnimasiJendela.png";

// Starts the animation under the point and returns the frame time it started at.
double tapAt(StoryStage& stage, engine::Vec2 at) {
    support::Harness& harness = stage.harness();
    harness.press(at.x, at.y);
    harness.frames(1);
    const double start = harness.now();
    harness.release(at.x, at.y);
    return start;
}

float turned(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

}  // namespace

TEST(SceneRead08, EveryAnimationPlaysItsSoundsAndIsReadyAgainAtItsFinish) {
    StoryStage stage;
    CustomVar::playVoice = false;  // no narration between the animations' sounds
    stage.open(SceneRead08::scene());
    const pagecheck::TapCase cases[] = {
        {kEyes1, {{0, "sfx/Shared/Cling2"}}, 2},
        {kEyes2, {{0, "sfx/Shared/Cling2"}}, 2},
        // Palm 1 swishes twice and each coconut thuds as it falls; it cannot start again until
        // both are back on the palm.
        {kPalm1,
         {{0, "sfx/Shared/Scene8Wus"}, {0.4, "sfx/Shared/Scene8Wus"}, {0.8, "sfx/Shared/Scene1Jatuh"},
          {1.3, "sfx/Shared/Scene1Jatuh"}},
         4.3},
        {kPalm2, {{0, "sfx/Shared/Scene8Wus"}, {1, "sfx/Shared/Scene1Jatuh"}}, 1},
        {kMother, {{0, "sfx/Shared/Scene8Ibu1"}}, 2},
        {kChild, {{0, "sfx/Shared/Scene8Ibu2"}}, 2},
        {kProphet, {{0, "sfx/Shared/Scene3Rore"}}, 1.1},
        {kRed, {{0, "sfx/Shared/Scene3BapakMarah1"}}, 2},
        {kGreen, {{0, "sfx/Shared/Scene6Sinis1"}}, 1},
        {kPink, {{0, "sfx/Shared/Scene2Bapak2"}}, 2.5},
        {kBucket, {{0, "sfx/Shared/Cling1"}, {1, "sfx/Shared/Scene1Jatuh"}}, 1},
    };
    pagecheck::checkTapAnimations(stage, cases);
}

TEST(SceneRead08, WindowEyesBlinkThroughTheSheetAndEndOnTheirFirstFrame) {
    StoryStage stage;
    stage.open(SceneRead08::scene());
    stage.harness().frames(2);
    const std::vector<engine::Sprite*> eyes = stage.sprites(kEyeSheet);
    ASSERT_EQ(eyes.size(), 2u);
    struct Eye {
        engine::Vec2 tap;
        engine::Sprite* sprite;
        float hop;  // at the top of the first of three jumps
    } both[] = {{kEyes1, eyes[0], -30}, {kEyes2, eyes[1], 30}};
    EXPECT_EQ(eyes[0]->getPosition(), engine::Vec2(279, 607));
    EXPECT_EQ(eyes[1]->getPosition(), engine::Vec2(433, 574));
    for (const Eye& eye : both) {
        EXPECT_EQ(eye.sprite->getTextureRect(), engine::Rect(0, 0, 35, 24));
        const engine::Vec2 built = eye.sprite->getPosition();
        const double start = tapAt(stage, eye.tap);
        // The second frame, then the first, 0.2 s each, three times.
        const struct {
            double at;
            float frameX;
        } frames[] = {{0.1, 35}, {0.3, 0}, {0.5, 35}, {0.7, 0}, {0.9, 35}, {1.1, 0}, {1.5, 0}, {2.1, 0}};
        for (const auto& f : frames) {
            stage.harness().advanceTo(start + f.at);
            EXPECT_EQ(eye.sprite->getTextureRect(), engine::Rect(f.frameX, 0, 35, 24)) << f.at;
            if (f.at == 0.1) {
                stage.harness().advanceTo(start + 10 * kFrame);
                EXPECT_NEAR(eye.sprite->getPosition().y - built.y, eye.hop, 0.01);
            }
        }
        EXPECT_EQ(eye.sprite->getPosition(), built);
    }
}

TEST(SceneRead08, GlowsTurnBothWaysBehindTheProphetWhoseBodyPartsStayHidden) {
    StoryStage stage;
    stage.open(SceneRead08::scene());
    support::Harness& harness = stage.harness();
    const std::vector<engine::Sprite*> glows = stage.sprites("GlowPreviewScene.png");
    ASSERT_EQ(glows.size(), 2u);
    engine::Sprite* prophet = stage.sprite("RoreQelum.png");
    ASSERT_NE(prophet, nullptr);
    const char* hidden[] = {"SceneRead08/RoreQelumBadan.png", "SceneRead08/RoreQelumBahu.png",
                            "SceneRead08/RoreQelumKepala.png", "SceneRead08/RoreQelumTangan.png"};
    for (double at : {2.5, 12.5}) {
        harness.advanceTo(at);
        // A turn in 10 s one way, in 5 s the other.
        EXPECT_NEAR(turned(glows[0]->getRotation()), turned(float(36 * at)), 0.5) << at;
        EXPECT_NEAR(turned(glows[1]->getRotation()), turned(float(-72 * at)), 0.5) << at;
        for (engine::Sprite* glow : glows) EXPECT_FLOAT_EQ(glow->getScale(), 0.75f);
        if (at == 2.5) tapAt(stage, kProphet);
        else EXPECT_FLOAT_EQ(prophet->getScale(), 0.75f);
        EXPECT_TRUE(prophet->isVisible());
        for (const char* part : hidden) {
            ASSERT_NE(stage.sprite(part), nullptr) << part;
            EXPECT_FALSE(stage.sprite(part)->isVisible()) << part;
        }
    }
}

TEST(SceneRead08, CoconutsFallFadeAwayAndComeBackToThePalmUnseen) {
    StoryStage stage;
    stage.open(SceneRead08::scene());
    stage.harness().frames(2);
    engine::Sprite* second = stage.sprite("SceneRead08/Kelapa2.png");
    engine::Sprite* first = stage.sprite("SceneRead08/Kelapa1.png");
    engine::Sprite* palm = stage.sprite("SceneRead08/PohonKelapa1.png");
    ASSERT_TRUE(second && first && palm);
    const engine::Vec2 secondBuilt = second->getPosition(), firstBuilt = first->getPosition();
    const double start = tapAt(stage, kPalm1);
    struct Case {
        double at;
        engine::Vec2 secondMoved;
        int secondOpacity;
        engine::Vec2 firstMoved;
        int firstOpacity;
    } cases[] = {
        {0.1, {10, 0}, 255, {10, 0}, 255},       // shaken with the palm
        {1.85, {0, -300}, 229, {0, -225.05f}, 255},  // the second fades on the ground; the first bounces
        {2.55, {0, -225}, 0, {0, -300}, 127},    // rising unseen; the first fades
        {3.05, {0, -75}, 0, {0, -225}, 0},
        {3.55, {0, 0}, 127, {0, -75}, 0},        // fading in on the palm
        {4.05, {0, 0}, 255, {0, 0}, 127},
        {4.4, {0, 0}, 255, {0, 0}, 255},
    };
    for (const Case& c : cases) {
        stage.harness().advanceTo(start + c.at);
        EXPECT_NEAR(second->getPosition().x - secondBuilt.x, c.secondMoved.x, 0.01) << c.at;
        EXPECT_NEAR(second->getPosition().y - secondBuilt.y, c.secondMoved.y, 0.05) << c.at;
        EXPECT_NEAR(int(second->getOpacity()), c.secondOpacity, 2) << c.at;
        EXPECT_NEAR(first->getPosition().x - firstBuilt.x, c.firstMoved.x, 0.01) << c.at;
        EXPECT_NEAR(first->getPosition().y - firstBuilt.y, c.firstMoved.y, 0.05) << c.at;
        EXPECT_NEAR(int(first->getOpacity()), c.firstOpacity, 2) << c.at;
    }
    EXPECT_EQ(palm->getPosition(), engine::Vec2(600, 459));
}

TEST(SceneRead08, MissingEyeSheetLeavesEmptyEyesAndThePageRunsOn) {
    // The demo assets without the eye sheet.
    support::TempFolder assets;
    std::filesystem::copy(STORYBOOK_DEMO_ASSETS, assets.path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets.path() + "gfx/" + kEyeSheet);
    StoryStage stage;
    engine::Files::setResourceRoot(assets.path());
    CustomVar::playVoice = false;
    stage.open(SceneRead08::scene());
    support::Harness& harness = stage.harness();
    EXPECT_TRUE(harness.log().contains(std::string("HILANG gfx/") + kEyeSheet));
    const double start = tapAt(stage, kEyes1);
    harness.advanceTo(start + 2 + kFrame);
    tapAt(stage, kEyes1);
    harness.frames(1);
    const auto sounds = stage.effects();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].name, "sfx/Shared/Cling2");
}

TEST(SceneRead08, AutomaticModeRunsTheRingAndTurnsToPageNineAfter23Seconds) {
    StoryStage stage(StoryStage::Mode::Automatic);
    stage.open(SceneRead08::scene());
    stage.harness().advanceTo(24.2);
    // One pass lasts 20.9 s; the second has just begun when the page turns.
    const Cue expected[] = {
        {0, "sfx/Shared/Cling2"},         {1, "sfx/vid08a"},
        {2, "sfx/Shared/Cling2"},         {4, "sfx/Shared/Scene8Wus"},
        {4.4, "sfx/Shared/Scene8Wus"},    {4.8, "sfx/Shared/Scene1Jatuh"},
        {5.3, "sfx/Shared/Scene1Jatuh"},  {6, "sfx/vid08b"},
        {8.3, "sfx/Shared/Scene8Wus"},    {9.3, "sfx/Shared/Scene1Jatuh"},
        {9.3, "sfx/Shared/Scene8Ibu1"},   {11, "sfx/vid08c"},
        {11.3, "sfx/Shared/Scene8Ibu2"},  {13.3, "sfx/Shared/Scene3Rore"},
        {14.4, "sfx/Shared/Scene3BapakMarah1"}, {16, "sfx/vid08d"},
        {16.4, "sfx/Shared/Scene6Sinis1"}, {17.4, "sfx/Shared/Scene2Bapak2"},
        {19.9, "sfx/Shared/Cling1"},      {20.9, "sfx/Shared/Scene1Jatuh"},
        {20.9, "sfx/Shared/Cling2"},      {22.9, "sfx/Shared/Cling2"},
        // Page 9 comes in with the man in red and, a second later, its first line.
        {23, "sfx/Shared/Scene4BapakKaget2"}, {24, "sfx/vid09a"},
    };
    pagecheck::expectSounds(stage, 0, 24.2, expected);
    const auto scenes = stage.harness().records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneRead09 via page-turn 1.000");
    EXPECT_NEAR(scenes[1].time, 23, 1e-6);
}
