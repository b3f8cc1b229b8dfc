// Page 7 as a child sees and hears it: ten figures that move with their sounds when tapped, the
// overlapping bandits 7 and 8, the ring of automatic mode and the turn to page 8 after 25 s.
#include "story/SceneRead07.h"

#include "story/PageFixture.h"

#include "engine/scene/Sprite.h"

using storytest::kFrame;
using storytest::PageFixture;

namespace {

class Page7 : public PageFixture {};

// A point inside one region only, for each of the ten figures.
constexpr engine::Vec2 kBandit1{250, 150}, kBandit2{60, 300}, kBandit3{215, 600}, kBandit4{360, 650},
    kBandit5{500, 680}, kBandit6{650, 680}, kBandit7{800, 600}, kBandit8{940, 300}, kBandit9{770, 150},
    kCamel{500, 300};

}  // namespace

TEST_F(Page7, EveryFigureMovesWithItsSoundAndIsReadyAgainAtItsFinish) {
    setMode(false, true, false);  // no narration between the figures' sounds
    open(SceneRead07::scene);
    checkFinishes({
        {kBandit1, {{0, "sfx/Shared/Scene1BapakTertawa3"}}, 1},
        {kBandit2, {{0, "sfx/Shared/Scene2Bapak3"}}, 2},
        {kBandit3, {{0, "sfx/Shared/Scene2Bapak2"}}, 2},
        {kBandit4, {{0, "sfx/Shared/Scene2Bapak4"}}, 2},
        {kBandit5, {{0, "sfx/Shared/Scene3BapakMarah2"}}, 1},
        {kBandit6, {{0, "sfx/Shared/Scene3Patung1"}}, 2},
        {kBandit7, {{0, "sfx/Shared/Scene3Patung3"}}, 2.5},
        {kBandit8, {{0, "sfx/Shared/Scene3BapakMarah1"}}, 3},
        {kBandit9, {{0, "sfx/Shared/Scene6Sinis1"}}, 2},
        {kCamel, {{0, "sfx/Shared/Scene7Unta"}}, 3.4},
    });
}

TEST_F(Page7, FiguresMoveAsThePageShowsThem) {
    // How far a part has moved and turned from where it was built, a while after its figure's tap.
    struct Case {
        engine::Vec2 tap;
        const char* picture;
        double after;
        engine::Vec2 moved;
        float turned;
    } cases[] = {
        // Heads of bandits 1, 5 and 9 dip; bandit 6's left arm hops up.
        {kBandit1, "SceneRead07/Bandit1Kepala.png", 10 * kFrame, {0, -10}, 0},
        {kBandit1, "SceneRead07/Bandit1TanganKanan.png", 0.25, {0, 0}, -20},
        {kBandit1, "SceneRead07/Bandit1TanganKiri.png", 0.25, {0, 0}, 20},
        {kBandit5, "SceneRead07/Bandit5Kepala.png", 10 * kFrame, {0, -10}, 0},
        {kBandit6, "SceneRead07/Bandit6TanganKiri.png", 10 * kFrame, {0, 5}, 0},
        {kBandit9, "SceneRead07/Bandit9Kepala.png", 10 * kFrame, {0, -5}, 0},
        {kBandit9, "SceneRead07/Bandit9TanganKiri.png", 1, {0, 0}, 90},
        // Bandit 3 steps aside as one piece while his head shakes.
        {kBandit3, "SceneRead07/Bandit3Badan.png", 1, {-30, 0}, 0},
        {kBandit3, "SceneRead07/Bandit3BahuKanan.png", 1, {-30, 0}, 0},
        {kBandit3, "SceneRead07/Bandit3TanganKanan.png", 1, {-30, 0}, 0},
        {kBandit3, "SceneRead07/Bandit3Kepala.png", 0.75, {-30, 0}, 20},
        // All six parts of bandit 7 are at the top of one jump together.
        {kBandit7, "SceneRead07/Bandit7Badan.png", 0.25, {0, 30}, 0},
        {kBandit7, "SceneRead07/Bandit7BahuKanan.png", 0.25, {0, 30}, 0},
        {kBandit7, "SceneRead07/Bandit7BahuKiri.png", 0.25, {0, 30}, 0},
        {kBandit7, "SceneRead07/Bandit7Kepala.png", 0.25, {0, 30}, 0},
        {kBandit7, "SceneRead07/Bandit7TanganKanan.png", 0.25, {0, 30}, 0},
        {kBandit7, "SceneRead07/Bandit7TanganKiri.png", 0.25, {0, 30}, 0},
        // Bandit 8 stands 40 points aside in the middle of his animation.
        {kBandit8, "SceneRead07/Bandit8BahuKanan.png", 1.5, {-40, 0}, 0},
        {kBandit8, "SceneRead07/Bandit8BahuKiri.png", 1.5, {-40, 0}, 0},
        {kBandit8, "SceneRead07/Bandit8Badan.png", 1.5, {-40, 0}, 0},
        {kBandit8, "SceneRead07/Bandit8Kepala.png", 1.5, {-40, 0}, 10},
        {kBandit8, "SceneRead07/Bandit8TanganKanan.png", 1.5, {-40, 0}, 0},
        {kBandit8, "SceneRead07/Bandit8TanganKiri.png", 1.5, {-40, 0}, -10},
        // The arrow swings about its corner; the tail and head of the camel turn.
        {kCamel, "SceneRead07/UntaPanah.png", 0.2, {0, 0}, 200},
        {kCamel, "SceneRead07/UntaPanah.png", 0.7, {0, 0}, 50},
        {kCamel, "SceneRead07/UntaEkor.png", 1, {0, 0}, 90},
        {kCamel, "SceneRead07/UntaKepala.png", 0.5, {0, 0}, -20},
    };
    for (const Case& c : cases) {
        restart();
        readMode();
        open(SceneRead07::scene);
        harness.frames(2);
        engine::Sprite* part = sprite(c.picture);
        ASSERT_NE(part, nullptr) << c.picture;
        const engine::Vec2 built = part->getPosition();
        const double start = startTap(c.tap);
        harness.advanceTo(start + c.after);
        EXPECT_NEAR(part->getPosition().x - built.x, c.moved.x, 0.01) << c.picture << " at " << c.after;
        EXPECT_NEAR(part->getPosition().y - built.y, c.moved.y, 0.01) << c.picture << " at " << c.after;
        EXPECT_NEAR(part->getRotation(), c.turned, 0.01) << c.picture << " at " << c.after;
    }
}

TEST_F(Page7, OverlappingBanditsSevenAndEightAndTheEdgeBetweenSixAndSeven) {
    struct Case {
        engine::Vec2 at;
        const char* sound;  // null: nothing starts
    } cases[] = {
        // Inside regions 7 and 8: bandit 7 first, then 8 while 7 is busy, then nothing.
        {{880, 470}, "sfx/Shared/Scene3Patung3"},
        {{880, 470}, "sfx/Shared/Scene3BapakMarah1"},
        {{880, 470}, nullptr},
        // Regions 6 and 7 meet without overlapping.
        {{732, 500}, "sfx/Shared/Scene3Patung1"},
        {{733, 637}, nullptr},  // bandit 7's top edge, still busy
    };
    readMode();
    open(SceneRead07::scene);
    for (const Case& c : cases) {
        const std::size_t before = played().size();
        harness.tap(c.at.x, c.at.y);
        const auto now = played(harness.now() - 2.5 * kFrame, harness.now());
        if (c.sound) {
            ASSERT_EQ(played().size(), before + 1) << c.at.x << ", " << c.at.y;
            EXPECT_EQ(now.back().name, c.sound);
        } else {
            EXPECT_EQ(played().size(), before) << c.at.x << ", " << c.at.y;
        }
    }
    // Once bandit 7 is ready again (2.5 s), the edge at x 733 is his.
    harness.advance(2.5);
    harness.tap(733, 500);
    EXPECT_EQ(played().back().name, "sfx/Shared/Scene3Patung3");
}

TEST_F(Page7, AutomaticModeRunsTheRingAndTurnsToPageEightAfter25Seconds) {
    automaticMode();
    open(SceneRead07::scene);
    harness.advanceTo(26.2);
    // One pass of the ring lasts 20.9 s; the second pass is in bandit 3 when the page turns.
    // clang-format off
    expectSounds(0, 26.2, {
        {0, "sfx/Shared/Scene1BapakTertawa3"},    {1, "sfx/vid07a"},
        {1, "sfx/Shared/Scene2Bapak3"},           {3, "sfx/Shared/Scene2Bapak2"},
        {5, "sfx/Shared/Scene2Bapak4"},           {7, "sfx/Shared/Scene3BapakMarah2"},
        {7, "sfx/vid07b"},                        {8, "sfx/Shared/Scene3Patung1"},
        {10, "sfx/Shared/Scene3Patung3"},         {12, "sfx/vid07c"},
        {12.5, "sfx/Shared/Scene3BapakMarah1"},   {15.5, "sfx/Shared/Scene6Sinis1"},
        {17.5, "sfx/Shared/Scene7Unta"},          {18, "sfx/vid07d"},
        {20.9, "sfx/Shared/Scene1BapakTertawa3"}, {21.9, "sfx/Shared/Scene2Bapak3"},
        {23.9, "sfx/Shared/Scene2Bapak2"},
        // Page 8 comes in: its first eyes and, a second later, its first line. Page 7, leaving,
        // starts no bandit 4 when bandit 3 finishes at 25.9 s.
        {25, "sfx/Shared/Cling2"},                {26, "sfx/vid08a"},
    });
    // clang-format on
    const auto scenes = harness.records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneRead08 via page-turn 1.000");
    EXPECT_NEAR(scenes[1].time, 25, 1e-6);
}
