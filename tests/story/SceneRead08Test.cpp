// Page 8 as a child sees and hears it: eleven tap animations with their sounds, the blinking window
// eyes cut from their sheet, the two turning glows over the prophet's single picture, the falling
// coconuts, the ring of automatic mode and the turn to page 9 after 23 s.
#include "story/SceneRead08.h"

#include "story/PageFixture.h"
#include "support/TempFolder.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using storytest::kFrame;
using storytest::PageFixture;

namespace {

class Page8 : public PageFixture {};

// A point inside one region only, for each of the eleven animations.
constexpr engine::Vec2 kEyes1{278, 600}, kEyes2{432, 598}, kPalm1{625, 600}, kPalm2{950, 500}, kMother{130, 200},
    kChild{40, 280}, kProphet{590, 200}, kRed{750, 250}, kGreen{860, 250}, kPink{960, 250}, kBucket{260, 150};

constexpr const char* kEyeSheet = "SceneRead08/MataAnimasiJendela.png";

float turned(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

}  // namespace

TEST_F(Page8, EveryAnimationPlaysItsSoundsAndIsReadyAgainAtItsFinish) {
    setMode(false, true, false);  // no narration between the animations' sounds
    open(SceneRead08::scene);
    checkFinishes({
        {kEyes1, {{0, "sfx/Shared/Cling2"}}, 2},
        {kEyes2, {{0, "sfx/Shared/Cling2"}}, 2},
        // Palm 1 swishes twice and each coconut thuds as it falls; it cannot start again until
        // both are back on the palm.
        {kPalm1,
         {{0, "sfx/Shared/Scene8Wus"},
          {0.4, "sfx/Shared/Scene8Wus"},
          {0.8, "sfx/Shared/Scene1Jatuh"},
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
    });
}

TEST_F(Page8, WindowEyesBlinkThroughTheSheetAndEndOnTheirFirstFrame) {
    readMode();
    open(SceneRead08::scene);
    harness.frames(2);
    const std::vector<engine::Sprite*> eyes = sprites(kEyeSheet);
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
        const double start = startTap(eye.tap);
        // The second frame, then the first, 0.2 s each, three times.
        const struct {
            double at;
            float frameX;
        } frames[] = {{0.1, 35}, {0.3, 0}, {0.5, 35}, {0.7, 0}, {0.9, 35}, {1.1, 0}, {1.5, 0}, {2.1, 0}};
        for (const auto& f : frames) {
            harness.advanceTo(start + f.at);
            EXPECT_EQ(eye.sprite->getTextureRect(), engine::Rect(f.frameX, 0, 35, 24)) << f.at;
            if (f.at == 0.1) {
                harness.advanceTo(start + 10 * kFrame);
                EXPECT_NEAR(eye.sprite->getPosition().y - built.y, eye.hop, 0.01);
            }
        }
        EXPECT_EQ(eye.sprite->getPosition(), built);
    }
}

TEST_F(Page8, GlowsTurnBothWaysBehindTheProphetWhoseBodyPartsStayHidden) {
    readMode();
    open(SceneRead08::scene);
    const std::vector<engine::Sprite*> glows = sprites("GlowPreviewScene.png");
    ASSERT_EQ(glows.size(), 2u);
    engine::Sprite* prophet = sprite("RoreQelum.png");
    ASSERT_NE(prophet, nullptr);
    const char* hidden[] = {"SceneRead08/RoreQelumBadan.png", "SceneRead08/RoreQelumBahu.png",
                            "SceneRead08/RoreQelumKepala.png", "SceneRead08/RoreQelumTangan.png"};
    for (double at : {2.5, 12.5}) {
        harness.advanceTo(at);
        // A turn in 10 s one way, in 5 s the other.
        EXPECT_NEAR(turned(glows[0]->getRotation()), turned(float(36 * at)), 0.5) << at;
        EXPECT_NEAR(turned(glows[1]->getRotation()), turned(float(-72 * at)), 0.5) << at;
        for (engine::Sprite* glow : glows) EXPECT_FLOAT_EQ(glow->getScale(), 0.75f);
        if (at == 2.5) startTap(kProphet);
        else EXPECT_FLOAT_EQ(prophet->getScale(), 0.75f);
        EXPECT_TRUE(prophet->isVisible());
        for (const char* part : hidden) {
            ASSERT_NE(sprite(part), nullptr) << part;
            EXPECT_FALSE(sprite(part)->isVisible()) << part;
        }
    }
}

TEST_F(Page8, CoconutsFallFadeAwayAndComeBackToThePalmUnseen) {
    readMode();
    open(SceneRead08::scene);
    harness.frames(2);
    engine::Sprite* second = sprite("SceneRead08/Kelapa2.png");
    engine::Sprite* first = sprite("SceneRead08/Kelapa1.png");
    engine::Sprite* palm = sprite("SceneRead08/PohonKelapa1.png");
    ASSERT_TRUE(second && first && palm);
    const engine::Vec2 secondBuilt = second->getPosition(), firstBuilt = first->getPosition();
    const double start = startTap(kPalm1);
    struct Case {
        double at;
        engine::Vec2 secondMoved;
        int secondOpacity;
        engine::Vec2 firstMoved;
        int firstOpacity;
    } cases[] = {
        // clang-format off
        {0.1,  {10, 0},   255, {10, 0},       255},  // shaken with the palm
        {1.85, {0, -300}, 229, {0, -225.05f}, 255},  // the second fades on the ground; the first bounces
        {2.55, {0, -225}, 0,   {0, -300},     127},  // rising unseen; the first fades
        {3.05, {0, -75},  0,   {0, -225},     0},
        {3.55, {0, 0},    127, {0, -75},      0},    // fading in on the palm
        {4.05, {0, 0},    255, {0, 0},        127},
        {4.4,  {0, 0},    255, {0, 0},        255},
        // clang-format on
    };
    for (const Case& c : cases) {
        harness.advanceTo(start + c.at);
        EXPECT_NEAR(second->getPosition().x - secondBuilt.x, c.secondMoved.x, 0.01) << c.at;
        EXPECT_NEAR(second->getPosition().y - secondBuilt.y, c.secondMoved.y, 0.05) << c.at;
        EXPECT_NEAR(int(second->getOpacity()), c.secondOpacity, 2) << c.at;
        EXPECT_NEAR(first->getPosition().x - firstBuilt.x, c.firstMoved.x, 0.01) << c.at;
        EXPECT_NEAR(first->getPosition().y - firstBuilt.y, c.firstMoved.y, 0.05) << c.at;
        EXPECT_NEAR(int(first->getOpacity()), c.firstOpacity, 2) << c.at;
    }
    EXPECT_EQ(palm->getPosition(), engine::Vec2(600, 459));
}

TEST_F(Page8, MissingEyeSheetLeavesEmptyEyesAndThePageRunsOn) {
    // The demo assets without the eye sheet.
    support::TempFolder assets;
    std::filesystem::copy(STORYBOOK_DEMO_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets.path() + "gfx/" + kEyeSheet);
    engine::Files::setResourceRoot(assets.path());
    setMode(false, true, false);
    open(SceneRead08::scene);
    EXPECT_TRUE(harness.log().contains(std::string("HILANG gfx/") + kEyeSheet));
    const double start = startTap(kEyes1);
    harness.advanceTo(start + 2 + kFrame);
    startTap(kEyes1);
    harness.frames(1);
    const auto sounds = played();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].name, "sfx/Shared/Cling2");
}

TEST_F(Page8, AutomaticModeRunsTheRingAndTurnsToPageNineAfter23Seconds) {
    automaticMode();
    open(SceneRead08::scene);
    harness.advanceTo(24.2);
    // One pass lasts 20.9 s; the second has just begun when the page turns.
    // clang-format off
    expectSounds(0, 24.2, {
        {0, "sfx/Shared/Cling2"},               {1, "sfx/vid08a"},
        {2, "sfx/Shared/Cling2"},               {4, "sfx/Shared/Scene8Wus"},
        {4.4, "sfx/Shared/Scene8Wus"},          {4.8, "sfx/Shared/Scene1Jatuh"},
        {5.3, "sfx/Shared/Scene1Jatuh"},        {6, "sfx/vid08b"},
        {8.3, "sfx/Shared/Scene8Wus"},          {9.3, "sfx/Shared/Scene1Jatuh"},
        {9.3, "sfx/Shared/Scene8Ibu1"},         {11, "sfx/vid08c"},
        {11.3, "sfx/Shared/Scene8Ibu2"},        {13.3, "sfx/Shared/Scene3Rore"},
        {14.4, "sfx/Shared/Scene3BapakMarah1"}, {16, "sfx/vid08d"},
        {16.4, "sfx/Shared/Scene6Sinis1"},      {17.4, "sfx/Shared/Scene2Bapak2"},
        {19.9, "sfx/Shared/Cling1"},            {20.9, "sfx/Shared/Scene1Jatuh"},
        {20.9, "sfx/Shared/Cling2"},            {22.9, "sfx/Shared/Cling2"},
        // Page 9 comes in with the man in red and, a second later, its first line.
        {23, "sfx/Shared/Scene4BapakKaget2"},   {24, "sfx/vid09a"},
    });
    // clang-format on
    const auto scenes = harness.records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneRead09 via page-turn 1.000");
    EXPECT_NEAR(scenes[1].time, 23, 1e-6);
}
