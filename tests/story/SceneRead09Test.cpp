// Page 9 as a child sees and hears it: five tap animations with their sounds, the storm of six
// lightning flashes and twelve falling stones that runs on through the page turn, the bump on the
// man in pink, the ring of automatic mode and the turn to the closing scene after 22.8 s.
#include "story/SceneRead09.h"

#include "story/PageFixture.h"

#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using storytest::kFrame;
using storytest::PageFixture;

namespace {

class Page9 : public PageFixture {};

// A point inside each region, clear of the controls.
constexpr engine::Vec2 kRed{200, 250}, kGreen{470, 150}, kPink{700, 300}, kShards{950, 230}, kRope{170, 100};

}  // namespace

TEST_F(Page9, EveryFigurePlaysItsSoundsAndIsReadyAgainAtItsFinish) {
    setMode(false, true, false);  // no narration between the figures' sounds
    open(SceneRead09::scene);
    checkFinishes({
        {kRed, {{0, "sfx/Shared/Scene4BapakKaget2"}}, 2},
        {kGreen, {{0, "sfx/Shared/Scene3BapakMarah1"}}, 2},
        {kPink, {{0, "sfx/Shared/Scene4BapakKaget3"}}, 2},
        // The shards chime at the top of their rise.
        {kShards, {{0, "sfx/Shared/Scene1Naik"}, {0.5, "sfx/Shared/Poing2"}}, 2.7},
        {kRope, {{0, "sfx/Shared/Scene4Dramastis"}}, 1.5},
    });
}

TEST_F(Page9, FiguresMoveAsThePageShowsThem) {
    struct Case {
        engine::Vec2 tap;
        const char* picture;
        double after;
        engine::Vec2 moved;
        float turned;
        float scale;
    } cases[] = {
        // The man in red throws his shoulders and arms up and out; his head bobs up, his body dips.
        {kRed, "SceneRead09/TsamudMerahBahuKanan.png", 0.5, {-20, 20}, 0, 1},
        {kRed, "SceneRead09/TsamudMerahBahuKiri.png", 0.5, {20, 20}, 0, 1},
        {kRed, "SceneRead09/TsamudMerahTanganKanan.png", 1, {-30, 30}, 0, 1},
        {kRed, "SceneRead09/TsamudMerahTanganKiri.png", 1, {30, 30}, 0, 1},
        {kRed, "SceneRead09/TsamudMerahKepala.png", 10 * kFrame, {0, 10}, 0, 1},
        {kRed, "SceneRead09/TsamudMerahTanganBadan.png", 10 * kFrame, {0, -10}, 0, 1},
        // The man in green shakes his arms and tilts his head.
        {kGreen, "SceneRead09/TanganKananBelakang.png", 0.2, {0, 0}, 10, 1},
        {kGreen, "SceneRead09/TanganKiriDepan.png", 0.2, {0, 0}, -10, 1},
        {kGreen, "SceneRead09/TsamudHijauKepala.png", 1, {0, 0}, 10, 1},
        // The man in pink leaps; the bump swells from 0.5 s, is whole at 1 s and gone by 2 s.
        {kPink, "SceneRead09/TsamudPinkBadan.png", 0.25, {0, 50}, 0, 1},
        {kPink, "SceneRead09/TsamudPinkTangan.png", 0.25, {0, 50}, 0, 1},
        {kPink, "SceneRead09/TsamudPinkKepala.png", 0.5 + 10 * kFrame, {0, -5}, 0, 1},
        {kPink, "SceneRead09/TsamudPinkKepalaBenjol.png", 0.25, {0, 0}, 0, 0},
        {kPink, "SceneRead09/TsamudPinkKepalaBenjol.png", 0.75, {0, 0}, 0, 0.5f},
        {kPink, "SceneRead09/TsamudPinkKepalaBenjol.png", 1.25, {0, 0}, 0, 1},
        {kPink, "SceneRead09/TsamudPinkKepalaBenjol.png", 1.75, {0, 0}, 0, 0.5f},
        {kPink, "SceneRead09/TsamudPinkKepalaBenjol.png", 2.05, {0, 0}, 0, 0},
        // The shards rise and pulse; the rope rises.
        {kShards, "SceneRead09/Pecahan.png", 0.5, {0, 100}, 0, 1},
        {kShards, "SceneRead09/Pecahan.png", 0.6, {0, 100}, 0, 1.25f},
        {kRope, "SceneRead09/Tali.png", 0.5, {0, 100}, 0, 1},
    };
    for (const Case& c : cases) {
        restart();
        readMode();
        open(SceneRead09::scene);
        harness.frames(2);
        engine::Sprite* part = sprite(c.picture);
        ASSERT_NE(part, nullptr) << c.picture;
        const engine::Vec2 built = part->getPosition();
        const double start = startTap(c.tap);
        harness.advanceTo(start + c.after);
        EXPECT_NEAR(part->getPosition().x - built.x, c.moved.x, 0.01) << c.picture << " at " << c.after;
        EXPECT_NEAR(part->getPosition().y - built.y, c.moved.y, 0.01) << c.picture << " at " << c.after;
        EXPECT_NEAR(part->getRotation(), c.turned, 0.01) << c.picture << " at " << c.after;
        EXPECT_NEAR(part->getScale(), c.scale, 0.001) << c.picture << " at " << c.after;
    }
}

TEST_F(Page9, LightningFlashesAndFallingStonesRepeatOnTheirOwnPeriods) {
    readMode();
    open(SceneRead09::scene);
    const std::vector<engine::Sprite*> stones = sprites("SceneRead09/HujanBatu.png");
    ASSERT_EQ(stones.size(), 12u);
    // Twelve columns across the sky, each stone 12 points above the top edge.
    const float columns[] = {33, 180, 368, 563, 765, 910, 104, 272, 463, 658, 841, 985};
    for (std::size_t i = 0; i < stones.size(); ++i)
        EXPECT_EQ(stones[i]->getPosition(), engine::Vec2(columns[i], 780)) << i;
    EXPECT_FLOAT_EQ(sprite("SceneRead09/TsamudPinkKepalaBenjol.png")->getScale(), 0);
    // Flashes 1 and 6 light at once, 3 and 4 after 0.5 s, 2 and 5 after 0.8 s.
    struct Flash {
        double at;
        int opacity[6];  // flashes 1 to 6
    } flashes[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {0.25, {127, 0, 0, 0, 0, 127}},
        {0.75, {255, 0, 127, 127, 0, 255}},
        {1.25, {127, 229, 255, 255, 229, 127}},
        {1.55, {25, 255, 229, 229, 255, 25}},
        {2.05, {255, 127, 0, 0, 127, 255}},
        {3.75, {255, 255, 127, 127, 255, 255}},
    };
    // Stones fall straight down, fade out at the bottom and fade in again at their start.
    struct Stone {
        double at;
        int stone;  // 1 to 12
        float fallen;
        int opacity;
    } falls[] = {
        // clang-format off
        {1, 1, 300, 255},    {2.25, 1, 600, 127}, {2.75, 1, 0, 127},   {4, 1, 300, 255},
        {0.75, 2, 300, 255}, {1.75, 2, 600, 127}, {3.25, 2, 300, 255},
        {0.25, 7, 0, 255},   {1.25, 7, 350, 255}, {2.25, 7, 700, 127}, {3.25, 7, 0, 255},
        {1.6, 9, 350, 255},  {1.35, 12, 300, 255},
        // clang-format on
    };
    for (const Flash& f : flashes) {
        harness.advanceTo(f.at);
        for (int i = 0; i < 6; ++i) {
            engine::Sprite* flash = sprite("SceneRead09/Petir" + std::to_string(i + 1) + ".png");
            ASSERT_NE(flash, nullptr);
            EXPECT_NEAR(int(flash->getOpacity()), f.opacity[i], 2) << "flash " << i + 1 << " at " << f.at;
        }
    }
    for (const Stone& s : falls) {
        restart();
        open(SceneRead09::scene);
        harness.advanceTo(s.at);
        engine::Sprite* stone = sprites("SceneRead09/HujanBatu.png")[std::size_t(s.stone - 1)];
        EXPECT_NEAR(stone->getPosition().y, 780 - s.fallen, 0.01) << "stone " << s.stone << " at " << s.at;
        EXPECT_NEAR(int(stone->getOpacity()), s.opacity, 2) << "stone " << s.stone << " at " << s.at;
    }
}

TEST_F(Page9, OnlyTheNextButtonAndTheEndOfTheReadingLeadToTheClosingScene) {
    struct Case {
        const char* what;
        engine::Vec2 tap;  // (-1, -1): the back key
        const char* handOver;
    } cases[] = {
        {"next", {964, 170}, "replace SceneTamat via page-turn 1.000"},
        {"previous", {60, 170}, "replace SceneRead08 via page-turn-back 1.000"},
        {"home", {50, 718}, "replace SceneMenu via fade 1.000"},
        {"back key", {-1, -1}, "replace SceneMenu via fade 1.000"},
    };
    for (const Case& c : cases) {
        restart();
        setMode(false, true, false);
        open(SceneRead09::scene);
        harness.advance(0.2);
        if (c.tap.x < 0) harness.key(engine::KeyCode::BACK);
        else harness.tap(c.tap.x, c.tap.y);
        harness.advance(2);
        const auto scenes = harness.details("scene");
        ASSERT_EQ(scenes.size(), 2u) << c.what;
        EXPECT_EQ(scenes[1], c.handOver) << c.what;
    }
}

TEST_F(Page9, TheStormRunsOnThroughThePageTurn) {
    setMode(false, true, false);
    open(SceneRead09::scene);
    const engine::RefPtr<engine::Sprite> stone = sprites("SceneRead09/HujanBatu.png").front();
    const engine::RefPtr<engine::Sprite> flash = sprite("SceneRead09/Petir1.png");
    harness.tap(964, 170);
    harness.advanceTo(0.6);
    ASSERT_TRUE(harness.director()->isTransitionRunning());
    // Stone 1 falls 300 points a second until 2 s; flash 1 is lit from 0.5 s to 1 s.
    const float y = stone->getPosition().y;
    harness.advanceTo(0.9);
    EXPECT_NEAR(stone->getPosition().y, y - 90, 0.01);
    EXPECT_EQ(flash->getOpacity(), 255);
}

TEST_F(Page9, AutomaticModeRunsTheRingAndTurnsToTheClosingSceneAfter22Point8Seconds) {
    automaticMode();
    open(SceneRead09::scene);
    harness.advanceTo(25);
    // One pass lasts 10.2 s; the third is in the man in green when the page turns.
    // clang-format off
    expectSounds(0, 25, {
        {0, "sfx/Shared/Scene4BapakKaget2"},    {1, "sfx/vid09a"},
        {2, "sfx/Shared/Scene3BapakMarah1"},    {4, "sfx/Shared/Scene4BapakKaget3"},
        {6, "sfx/Shared/Scene1Naik"},           {6, "sfx/vid09b"},
        {6.5, "sfx/Shared/Poing2"},             {8.7, "sfx/Shared/Scene4Dramastis"},
        {10.2, "sfx/Shared/Scene4BapakKaget2"}, {11.9, "sfx/vid09c"},
        {12.2, "sfx/Shared/Scene3BapakMarah1"}, {14.2, "sfx/Shared/Scene4BapakKaget3"},
        {16.2, "sfx/Shared/Scene1Naik"},        {16.7, "sfx/Shared/Poing2"},
        {17.8, "sfx/vid09d"},                   {18.9, "sfx/Shared/Scene4Dramastis"},
        {20.4, "sfx/Shared/Scene4BapakKaget2"}, {22.4, "sfx/Shared/Scene3BapakMarah1"},
    });
    // clang-format on
    const auto scenes = harness.records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneTamat via page-turn 1.000");
    EXPECT_NEAR(scenes[1].time, 22.8, 1e-6);
}
