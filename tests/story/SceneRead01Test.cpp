// Page 1 as a child meets it: the market street's pictures in their places, each of the seven tap
// regions with its animation and sounds, and the ring that automatic mode runs.
#include "story/SceneRead01.h"

#include "story/PageFixture.h"

#include "shell/SceneMenu.h"

#include "engine/scene/Sprite.h"

using storytest::PageFixture;

namespace {
class Page1 : public PageFixture {};
}  // namespace

TEST_F(Page1, BuildsItsSpritesInDrawingOrderAtTheirAnchors) {
    readMode();
    open(SceneRead01::scene);
    struct Row {
        const char* picture;
        engine::Vec2 position, anchor;
    } rows[] = {
        {"SceneRead01/Background.jpg", {512, 384}, {0.5f, 0.5f}},
        {"SceneRead01/Pohon2.png", {878, 421}, {0.5f, 0.5f}},
        {"SceneRead01/Pohon1.png", {169, 420}, {0.5f, 0.5f}},
        {"SceneRead01/Foreground.png", {512, 146}, {0.5f, 0.5f}},
        {"SceneRead01/BuahKelapa.png", {165, 332}, {0.5f, 0.5f}},
        {"SceneRead01/BuahSemangka.png", {118, 330}, {0.5f, 0.5f}},
        {"SceneRead01/GerobakBuah.png", {132, 239}, {0.5f, 0.5f}},
        {"SceneRead01/Pedagang1Tubuh.png", {328, 267}, {0.5f, 0.5f}},
        {"SceneRead01/Pedagang1Kepala.png", {202, 349}, {0, 0}},
        {"SceneRead01/Pedagang1Tangan.png", {331, 321}, {0.5f, 0.5f}},
        {"SceneRead01/Pedagang2Tubuh.png", {542, 280}, {0.5f, 0.5f}},
        {"SceneRead01/Pedagang2Kepala.png", {529, 357}, {0.5f, 0}},
        {"SceneRead01/Pedagang2TanganKanan.png", {491, 287}, {1, 0}},
        {"SceneRead01/Pedagang2TanganKiri.png", {581, 304}, {0, 0}},
        {"SceneRead01/Pedagang3Tubuh.png", {779, 250}, {0.5f, 0.5f}},
        {"SceneRead01/Pedagang3TanganKanan.png", {731, 215}, {1, 0}},
        {"SceneRead01/Pedagang3Kepala.png", {837, 275}, {1, 0}},
        {"SceneRead01/Pedagang3TanganKiri.png", {849, 339}, {1, 1}},
        {"SceneRead01/AyamEkor.png", {987, 212}, {0, 0}},
        {"SceneRead01/AyamWadah.png", {943, 223}, {0.5f, 0.5f}},
        {"SceneRead01/AyamKepala.png", {958, 214}, {1, 0}},
        {"PanelStory.png", {558, 704}, {0.5f, 0.5f}},
    };
    const std::vector<engine::Sprite*> all = pageSprites();
    ASSERT_EQ(all.size(), std::size(rows));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(rows[i].picture);
        EXPECT_EQ(storytest::pictureOf(all[i]), rows[i].picture);
        EXPECT_EQ(all[i]->getPosition(), rows[i].position);
        EXPECT_EQ(all[i]->getAnchorPoint(), rows[i].anchor);
        EXPECT_EQ(all[i]->getLocalZOrder(), 0);
        EXPECT_EQ(storytest::poseOf(all[i]).opacity, 255);
        EXPECT_TRUE(all[i]->isVisible());
    }
    // Every picture of the page is in the package.
    EXPECT_FALSE(harness.log().contains("HILANG"));
}

TEST_F(Page1, EachRegionStartsItsAnimationAndIsReadyAgainAtItsFinish) {
    readMode();
    open(SceneRead01::scene);
    checkTaps({
        {"playAnimPohon1", {100, 500}, {{0, "sfx/Shared/Cling1"}}, {"SceneRead01/Pohon1.png"}, 1, 1},
        {"playAnimPohon2", {900, 500}, {{0, "sfx/Shared/Cling1"}}, {"SceneRead01/Pohon2.png"}, 1, 1},
        {"playAnimBuah",
         {100, 250},
         {{0, "sfx/Shared/Cling2"}, {1, "sfx/Shared/Scene1Jatuh"}, {1.5, "sfx/Shared/Scene1Jatuh"}},
         {"SceneRead01/BuahKelapa.png", "SceneRead01/BuahSemangka.png", "SceneRead01/GerobakBuah.png"},
         1.5,
         1.5},
        {"playAnimBapak1",
         {300, 300},
         {{0, "sfx/Shared/Scene1BapakTertawa1"}},
         {"SceneRead01/Pedagang1Kepala.png", "SceneRead01/Pedagang1Tangan.png"},
         2,
         2},
        {"playAnimBapak2",
         {530, 300},
         {{0, "sfx/Shared/Scene1BapakTertawa2"}},
         {"SceneRead01/Pedagang2Kepala.png", "SceneRead01/Pedagang2TanganKanan.png",
          "SceneRead01/Pedagang2TanganKiri.png"},
         2,
         2},
        // Ready again after 0.8 s while the head and the left arm move on until 1 s and 2 s.
        {"playAnimBapak3",
         {700, 300},
         {{0, "sfx/Shared/Scene1BapakTertawa3"}},
         {"SceneRead01/Pedagang3TanganKanan.png", "SceneRead01/Pedagang3Kepala.png",
          "SceneRead01/Pedagang3TanganKiri.png"},
         0.8,
         2},
        // The chicken's cluck is the first step of its tail's moves; it lands with the fall.
        {"playAnimAyam",
         {900, 260},
         {{0, "sfx/Shared/Scene1Ayam"}, {2.5, "sfx/Shared/Scene1Jatuh"}},
         {"SceneRead01/AyamEkor.png", "SceneRead01/AyamKepala.png", "SceneRead01/AyamWadah.png"},
         2.5,
         2.5},
    });
}

TEST_F(Page1, AutomaticModeRunsTheRingFromTheLeftTree) {
    automaticMode();
    open(SceneRead01::scene);
    checkRing(
        {
            {0, "sfx/Shared/Cling1"},                 // left tree
            {1, "sfx/Shared/Cling1"},                 // right tree
            {2, "sfx/Shared/Cling2"},                 // fruit cart
            {3, "sfx/Shared/Scene1Jatuh"},            //   the watermelon lands
            {3.5, "sfx/Shared/Scene1Jatuh"},          //   the coconut lands
            {3.5, "sfx/Shared/Scene1BapakTertawa1"},  // merchant 1
            {5.5, "sfx/Shared/Scene1BapakTertawa2"},  // merchant 2
            {7.5, "sfx/Shared/Scene1BapakTertawa3"},  // merchant 3
            {8.3, "sfx/Shared/Scene1Ayam"},           // chicken
            {10.8, "sfx/Shared/Scene1Jatuh"},         //   it lands
            {10.8, "sfx/Shared/Cling1"},              // left tree again
            {11.8, "sfx/Shared/Cling1"},              // right tree
        },
        12);
}
