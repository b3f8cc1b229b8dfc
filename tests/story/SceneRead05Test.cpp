// Page 5 as a child meets it: coconuts, apples, mushrooms, the camel, the prophet and three
// villagers, each with its animation and sounds; the overlapping regions; the prophet seen only
// as his picture over two turning glows; and the ring of automatic mode, cut short by the turn.
#include "story/SceneRead05.h"

#include "story/PageFixture.h"

#include "engine/scene/Sprite.h"

#include <cmath>

using storytest::PageFixture;

namespace {

// Handed to checkTaps because sprites of this picture turn from the moment the page opens, with no
// tap at all. Both glows share the one file name, so a single entry covers the pair.
const std::vector<std::string> kGlow = {"GlowPreviewScene.png"};

class Page5 : public PageFixture {};

// How far an angle is from the other, in whole turns left out.
float apart(float degrees, float other) { return std::fabs(std::remainder(degrees - other, 360.0f)); }

}  // namespace

// A row gives the animation, a point to tap, the sounds with their seconds after the tap, the
// pictures that move, when the region answers again and when the movement ends. On this page the
// last two times agree in every row.
TEST_F(Page5, EachRegionStartsItsAnimationAndIsReadyAgainAtItsFinish) {
    readMode();
    open(SceneRead05::scene);
    checkTaps(
        {
            // No sound of its own: the first coconut's fall begins with the chime.
            {"playAnimKelapa",
             {40, 550},
             {{0, "sfx/Shared/Poing2"}},
             {"SceneRead05/Kelapa1.png", "SceneRead05/Kelapa2.png"},
             3.5,
             3.5},
            {"playAnimApel1",
             {786, 600},
             {{0, "sfx/Shared/Scene1Naik"}, {0.5, "sfx/Shared/Poing1"}},
             {"SceneRead05/Apel1.png"},
             1.5,
             1.5},
            {"playAnimApel2",
             {920, 680},
             {{0, "sfx/Shared/Scene1Naik"}, {0.5, "sfx/Shared/Poing2"}},
             {"SceneRead05/Apel2.png"},
             1.5,
             1.5},
            {"playAnimJamur1",
             {80, 360},
             {{0, "sfx/Shared/Poing1"}},
             {"SceneRead05/Jamur1.png", "SceneRead05/Jamur2.png"},
             2,
             2},
            {"playAnimJamur2",
             {960, 100},
             {{0, "sfx/Shared/Poing1"},
              {0.3, "sfx/Shared/Poing1"},
              {0.6, "sfx/Shared/Poing1"},
              {2, "sfx/Shared/Poing2"}},
             {"SceneRead05/Jamur3.png"},
             3,
             3},
            {"playAnimUnta",
             {400, 200},
             {{0, "sfx/Shared/Scene5Unta"}},
             {"SceneRead05/UntaEkor.png", "SceneRead05/UntaTelingaBelakang.png", "SceneRead05/UntaTelingaDepan.png",
              "SceneRead05/UntaKepala.png", "SceneRead05/UntaKunyah.png"},
             3,
             3},
            {"playAnimRore",
             {800, 150},
             {{0, "sfx/Shared/Scene5Rore"}},
             {"RoreQelum.png", "SceneRead05/TidurAnimasi.png"},
             2.5,
             2.5},
            {"playAnimBapak1",
             {185, 550},
             {{0, "sfx/Shared/Scene2Bapak2"}},
             {"SceneRead05/TsamudMerahBadan.png", "SceneRead05/TsamudMerahKepala.png"},
             2,
             2},
            {"playAnimBapak2",
             {300, 550},
             {{0, "sfx/Shared/Scene2Bapak3"}},
             {"SceneRead05/TsamudHijauBadan.png", "SceneRead05/TsamudHijauKepala.png"},
             2,
             2},
            {"playAnimBapak3",
             {436, 550},
             {{0, "sfx/Shared/Scene2Bapak4"}},
             {"SceneRead05/TsamudPinkBadan.png", "SceneRead05/TsamudPinkKepala.png"},
             2,
             2},
        },
        kGlow);
}

// Each point lies in two regions. The first tap starts the earlier one, the second finds that busy
// and falls through to the later one, and the third finds both busy and starts nothing.
TEST_F(Page5, WhereRegionsOverlapTheEarlierWinsAndTheLaterStartsWhileItRuns) {
    // Voice off, so only the taps sound.
    setMode(false, true, false);
    open(SceneRead05::scene);
    struct Case {
        engine::Vec2 point;
        const char* first;
        const char* second;
    } cases[] = {
        {{155, 400}, "sfx/Shared/Poing1", "sfx/Shared/Scene5Unta"},  // mushrooms over the camel
        {{152, 429}, "sfx/Shared/Poing1", "sfx/Shared/Scene5Unta"},
        {{200, 438}, "sfx/Shared/Scene5Unta", "sfx/Shared/Scene2Bapak2"},  // the camel over the red villager
        {{235, 440}, "sfx/Shared/Scene5Unta", "sfx/Shared/Scene2Bapak2"},
        {{300, 440}, "sfx/Shared/Scene5Unta", "sfx/Shared/Scene2Bapak3"},  // the camel over the green villager
        {{350, 440}, "sfx/Shared/Scene5Unta", "sfx/Shared/Scene2Bapak3"},
    };
    // All cases share one opened page, so t keeps running and whatever a case starts must be over
    // before the next begins.
    double t = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        tapAt(t, c.point);
        // The window opens one frame before the tap, so a sound stamped on the tap's own frame is
        // not missed, and closes before the second tap at t + 0.2. Comparing the whole list also
        // rules out a second sound.
        EXPECT_EQ(playedNames(t - frame(), t + 0.1), std::vector<std::string>{c.first});
        tapAt(t + 0.2, c.point);
        EXPECT_EQ(playedNames(t + 0.2 - frame(), t + 0.25), std::vector<std::string>{c.second});
        tapAt(t + 0.4, c.point);
        EXPECT_TRUE(playedNames(t + 0.4 - frame(), t + 0.45).empty());
        // The camel runs longest, 3 s. Started by the second tap of the first case, at 0.7 s, he
        // is busy until 3.7 s; the next case taps at 4.5 s. A step of 3 would tap at 3.5 s and
        // find him still moving.
        t += 4;
    }
}

// Each figure starts when the one before it finishes, so the start times are running sums of the
// durations: 3.5 for the coconuts, then 5, 6.5, 8.5, 11.5, 14.5, 17 and 19. The pink villager
// would be due at 21 s, one second after the turn.
TEST_F(Page5, AutomaticModeTurnsToPage6BeforeTheRingReachesThePinkVillager) {
    automaticMode();
    open(SceneRead05::scene);
    checkRing(
        {
            {0, "sfx/Shared/Poing2"},        // coconuts
            {3.5, "sfx/Shared/Scene1Naik"},  // apple 1
            {4, "sfx/Shared/Poing1"},
            {5, "sfx/Shared/Scene1Naik"},  // apple 2
            {5.5, "sfx/Shared/Poing2"},
            {6.5, "sfx/Shared/Poing1"},  // mushrooms 1 and 2
            {8.5, "sfx/Shared/Poing1"},  // mushroom 3
            {8.8, "sfx/Shared/Poing1"},
            {9.1, "sfx/Shared/Poing1"},
            {10.5, "sfx/Shared/Poing2"},
            {11.5, "sfx/Shared/Scene5Unta"},  // the camel
            {14.5, "sfx/Shared/Scene5Rore"},  // the prophet
            {17, "sfx/Shared/Scene2Bapak2"},  // red villager
            {19, "sfx/Shared/Scene2Bapak3"},  // green villager
        },
        19.95);
    // Runs well past 21 s, so that the pink villager's silence is really put to the test.
    harness.advanceTo(30);
    const std::vector<engine::Record> changes = sceneChanges();
    ASSERT_GE(changes.size(), 1u);
    EXPECT_EQ(changes[0].detail, "replace SceneRead06 via page-turn 1.000");
    EXPECT_NEAR(changes[0].time, 20, 1.5 * frame());
    // Page 6 is already sounding in this window, but the opening of its ring does not use this
    // sound, so the name alone tells the two pages apart.
    for (const std::string& name : playedNames(19.95, 30)) EXPECT_NE(name, "sfx/Shared/Scene2Bapak4");
}

TEST_F(Page5, GlowsTurnAndTheProphetShowsOnlyAsHisPictureWhateverIsTapped) {
    readMode();
    open(SceneRead05::scene);
    // Order matters: the first glow makes a turn in 10 s, the second turns the other way in 5 s.
    const std::vector<engine::Sprite*> glows = sprites("GlowPreviewScene.png");
    ASSERT_EQ(glows.size(), 2u);
    const char* parts[] = {"SceneRead05/RoreQelumBadan.png", "SceneRead05/RoreQelumKepala.png",
                           "SceneRead05/RoreQelumTanganKanan.png", "SceneRead05/RoreQelumTanganKiri.png"};
    const engine::Vec2 taps[] = {{800, 150}, {40, 550}, {400, 200}, {185, 550}, {960, 100}, {850, 250}};
    // Each pass checks first and taps last, so a tap's effect is looked at one second later, while
    // longer animations are still running.
    for (int second = 1; second <= 16; ++second) {
        const double t = second * 1.0;
        harness.advanceTo(t);
        // Compared modulo whole turns: at 11 s the product is 396 degrees, and a sprite reporting
        // 36 is just as right.
        EXPECT_LT(apart(glows[0]->getRotation(), float(36 * t)), 1.0f) << t;
        EXPECT_LT(apart(glows[1]->getRotation(), float(-72 * t)), 1.0f) << t;
        for (const char* part : parts) {
            // A part must exist and be hidden; a missing sprite fails here and is not taken for a
            // hidden one.
            ASSERT_NE(sprite(part), nullptr) << part;
            EXPECT_FALSE(sprite(part)->isVisible()) << part << " at " << t;
        }
        EXPECT_TRUE(sprite("RoreQelum.png")->isVisible());
        // The first tap is the second entry, the coconuts; the prophet's own point comes up at 6 s
        // and 12 s. His animation lasts 2.5 s, so the checks at 7 s and 8 s fall inside it.
        const engine::Vec2 p = taps[second % std::size(taps)];
        harness.tap(p.x, p.y);
    }
}
