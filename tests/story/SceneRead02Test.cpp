// Page 2 as a child meets it: the carvers' pictures in drawing order, each of the eight tap regions
// with its animation and sounds, the ring from worker 1, and the flock flapping from its sheet.
#include "story/SceneRead02.h"

#include "story/PageFixture.h"

#include "engine/scene/Sprite.h"

using engine::Rect;
using engine::Vec2;
using storytest::PageFixture;

namespace {
// Gives these tests the suite name Page2 and adds the one finder page 2 needs beyond the shared
// ones.
class Page2 : public PageFixture {
protected:
    // The birds share one picture, so they are told apart by their place in drawing order: index i
    // here is the bird that starts at kFlockStarts[i].
    std::vector<engine::Sprite*> flock() const { return sprites(kBird); }
    static constexpr const char* kBird = "SceneRead02/AnimasiBurungTerbang.png";
};

// In drawing order. The points serve twice: where the birds stand when the page opens and where
// they must be back after the flight.
const Vec2 kFlockStarts[5] = {{358, 655}, {444, 677}, {507, 706}, {441, 631}, {496, 612}};
// Two cells side by side in the sheet, 50 wide and 42 high; the second begins at x 50, where the
// first ends.
const Rect kWingsUp{0, 0, 50, 42};
const Rect kWingsDown{50, 0, 50, 42};
}  // namespace

TEST_F(Page2, DrawsItsSpritesInTableOrderWithTheirStartingLooks) {
    readMode();
    open(SceneRead02::scene);
    // Back to front, without the folder, which the loop below puts in front of the name.
    const char* order[] = {
        "Background.jpg",
        "AnimasiBurungTerbang.png",
        "AnimasiBurungTerbang.png",
        "AnimasiBurungTerbang.png",
        "AnimasiBurungTerbang.png",
        "AnimasiBurungTerbang.png",
        "PatungBahuKanan.png",
        "PatungTanganKiri.png",
        "PatungBadan.png",
        "PatungKepala.png",
        "PatungTanganKanan.png",
        "Panjat.png",
        "Buruh1TanganPukul.png",
        "Buruh1Badan.png",
        "Buruh1Kepala.png",
        "Buruh1TanganPegang.png",
        "Buruh2Badan.png",
        "Buruh2TanganPukul.png",
        "Buruh2Kepala.png",
        "Buruh3Badan.png",
        "Buruh3Kepala.png",
        "Buruh3TanganPasak.png",
        "Buruh3TanganPukul.png",
        "Buruh4BahuKiriElus.png",
        "Buruh4Badan.png",
        "Buruh4Kepala.png",
        "Buruh4AnimasiBenjol.png",
        "Buruh4AnimasiMataFlip.png",
        "Buruh4TanganKanan.png",
        "Buruh4TanganKiriElus.png",
        "Burung.png",
        "PatungRetakAnimasiPukul.png",
        "Ember.png",
        "Batu1.png",
        "Batu2.png",
        "Foreground.png",
    };
    const std::vector<engine::Sprite*> all = pageSprites();
    // The table has 36 names and the page 37 sprites; the last one drawn is counted but not named
    // here. The check must stop the test on failure, because the loop indexes by the table's
    // length.
    ASSERT_EQ(all.size(), std::size(order) + 1);
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(storytest::pictureOf(all[i]), std::string("SceneRead02/") + order[i]) << i;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(flock()[i]->getPosition(), kFlockStarts[i]) << i;
        EXPECT_EQ(flock()[i]->getTextureRect(), kWingsUp) << i;
    }
    // Two sprites start unseen in different ways, one by opacity 0 and one by its visible flag.
    // Both still count as sprites of the page, so both have a row above.
    EXPECT_EQ(sprite("SceneRead02/Buruh4AnimasiBenjol.png")->getOpacity(), 0);
    EXPECT_FALSE(sprite("SceneRead02/Foreground.png")->isVisible());
    // An anchor is a fraction of the picture's size from its bottom-left corner, so (0, 1) makes
    // the picture turn about its top-left corner.
    EXPECT_EQ(sprite("SceneRead02/Buruh4TanganKanan.png")->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FALSE(harness.log().contains("HILANG"));
}

TEST_F(Page2, EachRegionStartsItsAnimationAndIsReadyAgainAtItsFinish) {
    readMode();
    open(SceneRead02::scene);
    const std::string bird = kBird;
    // The cases run in turn on one open page, so each must leave it at rest for the next. With
    // worker 1 tapped at t, the hammer sounds at t + 0.8, a tap one frame before t + 2 starts
    // nothing, and one a frame after it starts the animation again.
    checkTaps({
        {"playAnimBurungKelompok", {400, 650}, {{0, "sfx/Shared/Scene2Gagak"}}, {bird, bird, bird, bird, bird}, 6, 6},
        {"playAnimBurung", {75, 330}, {{0, "sfx/Shared/Scene2Burung"}}, {"SceneRead02/Burung.png"}, 2.2, 2.2},
        {"playAnimBapak1",
         {200, 550},
         {{0, "sfx/Shared/Scene1BapakTertawa2"}, {0.8, "sfx/Shared/Scene2Palu"}},
         {"SceneRead02/Buruh1TanganPukul.png", "SceneRead02/Buruh1Kepala.png", "SceneRead02/Buruh1TanganPegang.png"},
         2,
         2},
        {"playAnimBapak2",
         {450, 200},
         {{0, "sfx/Shared/Scene2Bapak2"}, {0.8, "sfx/Shared/Scene2Palu2"}},
         {"SceneRead02/Buruh2TanganPukul.png", "SceneRead02/Buruh2Kepala.png"},
         2,
         2},
        // Busy for 5 s, until the cracked piece has dropped, faded, come back and shown again.
        {"playAnimBapak3",
         {760, 500},
         {{0, "sfx/Shared/Scene2Bapak3"}, {0.8, "sfx/Shared/Scene2Palu2"}, {3, "sfx/Shared/Scene1Jatuh"}},
         {"SceneRead02/Buruh3Kepala.png", "SceneRead02/Buruh3TanganPukul.png",
          "SceneRead02/PatungRetakAnimasiPukul.png"},
         5,
         5},
        {"playAnimBapak4",
         {700, 150},
         {{0, "sfx/Shared/Scene2Bapak4"}},
         {"SceneRead02/Buruh4Kepala.png", "SceneRead02/Buruh4AnimasiBenjol.png",
          "SceneRead02/Buruh4AnimasiMataFlip.png", "SceneRead02/Buruh4TanganKiriElus.png"},
         2,
         2},
        // Ready again at 1 s while both arms swing on until 1.2 s.
        {"playAnimPatung",
         {600, 600},
         {{0, "sfx/Shared/Scene2Patung"}},
         {"SceneRead02/PatungTanganKiri.png", "SceneRead02/PatungTanganKanan.png", "SceneRead02/PatungKepala.png"},
         1,
         1.2},
        // Both stones land together, the bucket half a second earlier.
        {"playAnimBatu",
         {870, 160},
         {{0, "sfx/Shared/Scene1Naik"}, {1, "sfx/Shared/Scene1Jatuh"}, {1, "sfx/Shared/Scene1Jatuh"}},
         {"SceneRead02/Batu1.png", "SceneRead02/Batu2.png", "SceneRead02/Ember.png"},
         1,
         1},
    });
}

TEST_F(Page2, AutomaticModeRunsTheRingFromWorkerOne) {
    automaticMode();
    open(SceneRead02::scene);
    // Each start is the previous start plus that region's finish time from the tap test: 0 + 2 + 2
    // + 5 + 2 + 1 + 1 + 6 + 2.2 = 21.2. Stopping at 21.5 takes in worker 1's second start but not
    // his next hammer blow at 22.
    checkRing(
        {
            {0, "sfx/Shared/Scene1BapakTertawa2"},  // worker 1
            {0.8, "sfx/Shared/Scene2Palu"},
            {2, "sfx/Shared/Scene2Bapak2"},  // worker 2
            {2.8, "sfx/Shared/Scene2Palu2"},
            {4, "sfx/Shared/Scene2Bapak3"},  // worker 3 and the cracked piece
            {4.8, "sfx/Shared/Scene2Palu2"},
            {7, "sfx/Shared/Scene1Jatuh"},
            {9, "sfx/Shared/Scene2Bapak4"},   // worker 4
            {11, "sfx/Shared/Scene2Patung"},  // the statue
            {12, "sfx/Shared/Scene1Naik"},    // the stones and the bucket
            {13, "sfx/Shared/Scene1Jatuh"},
            {13, "sfx/Shared/Scene2Gagak"},  // the flock, started by the first stone's landing
            {13, "sfx/Shared/Scene1Jatuh"},
            {19, "sfx/Shared/Scene2Burung"},           // the single bird
            {21.2, "sfx/Shared/Scene1BapakTertawa2"},  // worker 1 again, before the turn at 22.1 s
        },
        21.5);
}

TEST_F(Page2, TheFlockFlapsFromItsSheetFliesOffAndStopsFlappingBackAtItsPlace) {
    readMode();
    open(SceneRead02::scene);
    tapAt(1, {400, 650});
    struct Case {
        double time;
        Rect frame;
        Vec2 firstBird;
    } cases[] = {
        {1.1, kWingsUp, {354, 659}}, {1.3, kWingsDown, {346, 667}}, {1.5, kWingsUp, {338, 675}},
        {3.5, kWingsUp, {258, 755}}, {3.7, kWingsDown, {250, 763}},
    };
    // The wings change every 0.2 s from the tap at 1, so these times fall midway between changes:
    // 3.7 is 13.5 changes in, an odd cell, wings down. Bird 1 drifts 40 points a second left and
    // up, so after 2.7 s it is 108 from its start, at (250, 763).
    for (const Case& c : cases) {
        harness.advanceTo(c.time);
        for (engine::Sprite* bird : flock()) EXPECT_EQ(bird->getTextureRect(), c.frame) << c.time;
        // One frame of flight is about 0.67 points, so a margin of 1 forgives a single frame's
        // delay and no more.
        EXPECT_NEAR(flock()[0]->getPositionX(), c.firstBird.x, 1) << c.time;
        EXPECT_NEAR(flock()[0]->getPositionY(), c.firstBird.y, 1) << c.time;
    }
    harness.advanceTo(6.25);
    EXPECT_NEAR(flock()[0]->getOpacity(), 128, 10);
    // Just past the landing, which comes 6 s after the tap at 1.
    harness.advanceTo(7.05);
    std::vector<Rect> shown;
    // The opacity margin of 9 is one frame of a half-second fade: 255 / 30 = 8.5.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(flock()[i]->getPosition(), kFlockStarts[i]) << i;
        // Bird 1's finish stops the others in the same frame, before their fade-in's last step.
        EXPECT_GE(flock()[i]->getOpacity(), 255 - 9) << i;
        shown.push_back(flock()[i]->getTextureRect());
    }
    // Landed, the birds keep whichever frame they showed and flap no more.
    for (double t : {7.3, 7.5, 8.0}) {
        // 7.3 and 7.5 are one wing change apart, so a bird still flapping would differ from its
        // recorded frame at one of them.
        harness.advanceTo(t);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(flock()[i]->getTextureRect(), shown[i]) << t;
    }
}
