// Page 6 as a child meets it: the mirror, the books, the vase, the ornamental bowl, three Tsamud
// men, the widow and the young man, each with its animation and sounds; the line the vase shares
// with the young man; the books tapped again in mid-air; and the ring of automatic mode, which
// turns to page 7 in the middle of its second pass.
#include "story/SceneRead06.h"

#include "story/PageFixture.h"

#include "engine/scene/Sprite.h"

using storytest::PageFixture;

namespace {

constexpr engine::Vec2 kBooks{60, 80};

class Page6 : public PageFixture {};

}  // namespace

TEST_F(Page6, EachRegionStartsItsAnimationAndIsReadyAgainAtItsFinish) {
    readMode();
    open(SceneRead06::scene);
    checkTaps({
        // The mirror's sound is the first step of its swing, not a sound before it.
        {"playAnimCermin", {195, 560}, {{0, "sfx/Shared/Scene6Cermin"}}, {"SceneRead06/Cermin.png"}, 2.5, 2.5},
        // Ready again when the lower book lands, while the upper one is in the air until 1.5 s.
        {"playAnimBuku",
         kBooks,
         {{0, "sfx/Shared/Scene1Naik"}, {1, "sfx/Shared/Scene1Jatuh"}},
         {"SceneRead06/Buku1.png", "SceneRead06/Buku2.png"},
         1,
         1.5},
        {"playAnimGuci",
         {980, 361},
         {{0, "sfx/Shared/Scene1Naik"}, {0.5, "sfx/Shared/Poing2"}},
         {"SceneRead06/Vas.png"},
         2,
         2},
        {"playAnimMangkuk",
         {970, 90},
         {{0, "sfx/Shared/Scene1Naik"}, {1.5, "sfx/Shared/Scene6Piring"}},
         {"SceneRead06/HiasanTutup.png", "SceneRead06/HiasanWadah.png"},
         2,
         2},
        {"playAnimBapak1", {140, 300}, {{0, "sfx/Shared/Scene6Sinis1"}}, {"SceneRead06/TsamudMerahKepala.png"}, 1, 1},
        {"playAnimBapak2",
         {250, 300},
         {{0, "sfx/Shared/Scene6Sinis2"}},
         {"SceneRead06/TsamudHijauKepala.png", "SceneRead06/TsamudHijauBadan.png", "SceneRead06/TsamudHijauTangan.png"},
         1.5,
         1.5},
        {"playAnimBapak3", {360, 300}, {{0, "sfx/Shared/Scene6Sinis3"}}, {"SceneRead06/TsamudPinkKepala.png"}, 1, 1},
        {"playAnimCewek",
         {550, 300},
         {{0, "sfx/Shared/Scene6Ibu"}},
         {"SceneRead06/ShaduqRambut.png", "SceneRead06/ShaduqKepala.png", "SceneRead06/ShaduqTanganKiri.png",
          "SceneRead06/ShaduqTanganKanan.png", "SceneRead06/PartikelClingCling.png"},
         3,
         3},
        {"playAnimCowok",
         {800, 300},
         {{0, "sfx/Shared/Scene1BapakTertawa2"}},
         {"SceneRead06/MusaddaKepala.png", "SceneRead06/MusaddaTanganKanan.png"},
         2,
         2},
    });
}

TEST_F(Page6, OnTheLineTheVaseSharesWithTheYoungManTheVaseWinsThenHe) {
    // Voice off, so only the taps sound.
    setMode(false, true, false);
    open(SceneRead06::scene);
    double t = 0.5;
    for (float y : {310.0f, 360.0f, 410.0f}) {
        SCOPED_TRACE(y);
        tapAt(t, {934, y});
        EXPECT_EQ(playedNames(t - frame(), t + 0.1), std::vector<std::string>{"sfx/Shared/Scene1Naik"});
        tapAt(t + 0.2, {934, y});
        EXPECT_EQ(playedNames(t + 0.2 - frame(), t + 0.3), std::vector<std::string>{"sfx/Shared/Scene1BapakTertawa2"});
        tapAt(t + 0.6, {934, y});
        EXPECT_TRUE(playedNames(t + 0.6 - frame(), t + 0.7).empty());
        t += 3;
    }
    // A point off the line belongs to one of them only.
    tapAt(t, {933, 360});
    tapAt(t + 0.2, {933, 360});
    EXPECT_EQ(playedNames(t - frame(), t + 0.3), std::vector<std::string>{"sfx/Shared/Scene1BapakTertawa2"});
}

TEST_F(Page6, BooksTappedAgainInMidAirLandThreeTimesMore) {
    setMode(false, true, false);
    open(SceneRead06::scene);
    const double start = 1;
    tapAt(start, kBooks);
    tapAt(start + 1.2, kBooks);
    harness.advanceTo(start + 4);
    std::vector<double> landings;
    for (const storytest::Sound& s : played())
        if (s.name == "sfx/Shared/Scene1Jatuh") landings.push_back(s.time - start);
    ASSERT_EQ(landings.size(), 4u);
    const double expected[] = {1, 1.5, 2.2, 2.7};
    for (std::size_t i = 0; i < landings.size(); ++i) EXPECT_NEAR(landings[i], expected[i], 1.5 * frame()) << i;
    // The jumps are relative and land where they began.
    EXPECT_EQ(sprite("SceneRead06/Buku1.png")->getPosition(), engine::Vec2(60, 113));
    EXPECT_EQ(sprite("SceneRead06/Buku2.png")->getPosition(), engine::Vec2(67, 84));
}

TEST_F(Page6, AutomaticModeTurnsToPage7DuringTheBowlOfTheSecondPass) {
    automaticMode();
    open(SceneRead06::scene);
    checkRing(
        {
            {0, "sfx/Shared/Scene6Cermin"},          // mirror
            {2.5, "sfx/Shared/Scene1Naik"},          // books
            {3.5, "sfx/Shared/Scene1Jatuh"},         //   the lower lands
            {3.5, "sfx/Shared/Scene1Naik"},          // vase
            {4, "sfx/Shared/Scene1Jatuh"},           //   the upper lands
            {4, "sfx/Shared/Poing2"},                //   the vase at the top
            {5.5, "sfx/Shared/Scene1Naik"},          // bowl
            {7, "sfx/Shared/Scene6Piring"},          //   the lid drops
            {7.5, "sfx/Shared/Scene6Sinis1"},        // man in red
            {8.5, "sfx/Shared/Scene6Sinis2"},        // man in green
            {10, "sfx/Shared/Scene6Sinis3"},         // man in pink
            {11, "sfx/Shared/Scene6Ibu"},            // the widow
            {14, "sfx/Shared/Scene1BapakTertawa2"},  // the young man
            {16, "sfx/Shared/Scene6Cermin"},         // mirror again
            {18.5, "sfx/Shared/Scene1Naik"},
            {19.5, "sfx/Shared/Scene1Jatuh"},
            {19.5, "sfx/Shared/Scene1Naik"},
            {20, "sfx/Shared/Scene1Jatuh"},
            {20, "sfx/Shared/Poing2"},
            {21.5, "sfx/Shared/Scene1Naik"},  // bowl, started at 21.5 s
        },
        21.95);
    // The lid would drop at 23 s, on a page already leaving: it stays silent, and only page 7's
    // first bandit, first line and second bandit are heard.
    harness.advanceTo(25);
    const std::vector<engine::Record> changes = sceneChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].detail, "replace SceneRead07 via page-turn 1.000");
    EXPECT_NEAR(changes[0].time, 22, 1.5 * frame());
    EXPECT_EQ(playedNames(21.95, 24.9),
              (std::vector<std::string>{"sfx/Shared/Scene1BapakTertawa3", "sfx/vid07a", "sfx/Shared/Scene2Bapak3"}));
}
