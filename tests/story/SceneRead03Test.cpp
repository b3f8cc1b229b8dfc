// Page 3 as a child meets it: the statues, villagers and the prophet in drawing order, each of the
// nine tap regions with its animation and sound, the ring, the two turning glows, the prophet's
// hidden body parts and the second statue's frames from its sheet.
#include "story/SceneRead03.h"

#include "story/PageFixture.h"

#include "engine/scene/Sprite.h"

#include <cmath>

using engine::Rect;
using engine::Vec2;
using storytest::PageFixture;

namespace {
// Adds nothing to the shared fixture; it gives the tests below their suite name.
class Page3 : public PageFixture {};

// In drawing order, because the drawing-order test puts these entries into its table by index.
// Reordering them here changes what that test expects.
const char* const kBodyParts[] = {
    "SceneRead03/RoreQelumTanganKanan.png", "SceneRead03/RoreQelumBadan.png",      "SceneRead03/RoreQelumBahuKiri.png",
    "SceneRead03/RoreQelumKepala.png",      "SceneRead03/RoreQelumTanganKiri.png",
};
// A sheet of frames 130 wide and 280 high, starting at x 0, 130 and 260; the sprite shows one of
// them at a time.
constexpr const char* kStatue = "SceneRead03/Patung2Animasi.png";

// Brings an angle of any number of turns, either way, into one turn from 0, so that a running
// rotation can be compared with a plain angle. fmod keeps the sign of its input, hence the added
// 360: 450 gives 90, and -90 stays -90 and then becomes 270.
float turned(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    return angle < 0 ? angle + 360 : angle;
}
}  // namespace

TEST_F(Page3, DrawsItsSpritesInTableOrderWithTheSecondStatueCutFromItsSheet) {
    readMode();
    open(SceneRead03::scene);
    // Full paths this time, since the glows and the prophet's single picture lie outside the
    // page's folder.
    const char* order[] = {
        "SceneRead03/Background.jpg",
        "SceneRead03/Pohon1.png",
        "SceneRead03/Pohon2.png",
        "SceneRead03/Foreground.png",
        "SceneRead03/Patung1BahuKanan.png",
        "SceneRead03/Patung1Badan.png",
        "SceneRead03/Patung1BahuKiri.png",
        "SceneRead03/Patung1Kepala.png",
        "SceneRead03/Patung1TanganKanan.png",
        "SceneRead03/Patung1TanganKiri.png",
        "SceneRead03/OtotPatung1Animasi.png",
        kStatue,
        "SceneRead03/HatiPatung2Animasi.png",
        "SceneRead03/Patung3BahuKiri.png",
        "SceneRead03/Patung3Badan.png",
        "SceneRead03/Patung3BahuKanan.png",
        "SceneRead03/Patung3Kepala.png",
        "SceneRead03/Patung3TanganKanan.png",
        "SceneRead03/Patung3TanganKiri.png",
        "SceneRead03/TanyaPatung3Animasi.png",
        "SceneRead03/TsamudHijauTelunjuk.png",
        "SceneRead03/TsamudHijauTanganKanan.png",
        "SceneRead03/TsamudHijauBadan.png",
        "SceneRead03/TsamudHijauKepala.png",
        "SceneRead03/TsamudHijauTanganKiri.png",
        "SceneRead03/TsamudMerahBadan.png",
        "SceneRead03/TsamudMerahTangan.png",
        "SceneRead03/TsamudMerahKepala.png",
        "SceneRead03/TsamudPinkTanganKanan.png",
        "SceneRead03/TsamudPinkBadan.png",
        "SceneRead03/TsamudPinkTanganKiri.png",
        "SceneRead03/TsamudPinkKepala.png",
        kBodyParts[0],
        kBodyParts[1],
        kBodyParts[2],
        kBodyParts[3],
        kBodyParts[4],
        "GlowPreviewScene.png",
        "GlowPreviewScene.png",
        "RoreQelum.png",
    };
    const std::vector<engine::Sprite*> all = pageSprites();
    // One more than the table's 40 rows: the last sprite drawn is counted but its picture is not
    // compared.
    ASSERT_EQ(all.size(), std::size(order) + 1);
    for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(storytest::pictureOf(all[i]), order[i]) << i;
    // The statue must open on the first frame, not on the whole sheet; its animation also ends on
    // this rectangle.
    EXPECT_EQ(sprite(kStatue)->getTextureRect(), Rect(0, 0, 130, 280));
    EXPECT_EQ(sprite(kStatue)->getPosition(), Vec2(513, 554));
    EXPECT_EQ(sprite("SceneRead03/Patung3TanganKanan.png")->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FALSE(harness.log().contains("HILANG"));
}

TEST_F(Page3, EachRegionStartsItsAnimationAndIsReadyAgainAtItsFinish) {
    readMode();
    open(SceneRead03::scene);
    // The two glows turn without end, so they are passed as ambient; otherwise they would count as
    // moved in each case and the page would not come to rest. Where the last two numbers differ,
    // as with 1 and 2 for playAnimBapak1, the region takes a new tap while its sprites are still
    // moving.
    checkTaps(
        {
            // Ready again at 2 s while the muscle works on until 2.2 s.
            {"playAnimPatung1",
             {265, 600},
             {{0, "sfx/Shared/Scene3Patung1"}},
             {"SceneRead03/Patung1Kepala.png", "SceneRead03/Patung1TanganKanan.png",
              "SceneRead03/Patung1TanganKiri.png", "SceneRead03/OtotPatung1Animasi.png"},
             2,
             2.2},
            // Ready again at 1 s while its frames run on until 1.8 s.
            {"playAnimPatung2",
             {510, 600},
             {{0, "sfx/Shared/Scene3Patung2"}},
             {kStatue, "SceneRead03/HatiPatung2Animasi.png"},
             1,
             1.8},
            {"playAnimPatung3",
             {760, 600},
             {{0, "sfx/Shared/Scene3Patung3"}},
             {"SceneRead03/Patung3Kepala.png", "SceneRead03/Patung3TanganKanan.png",
              "SceneRead03/Patung3TanganKiri.png", "SceneRead03/TanyaPatung3Animasi.png"},
             1.2,
             1.2},
            {"playAnimBapak1",
             {180, 300},
             {{0, "sfx/Shared/Scene2Bapak3"}},
             {"SceneRead03/TsamudMerahTangan.png", "SceneRead03/TsamudMerahKepala.png"},
             1,
             2},
            {"playAnimBapak2",
             {640, 300},
             {{0, "sfx/Shared/Scene3BapakMarah1"}},
             {"SceneRead03/TsamudHijauTelunjuk.png", "SceneRead03/TsamudHijauKepala.png",
              "SceneRead03/TsamudHijauTanganKiri.png"},
             2,
             2},
            {"playAnimBapak3",
             {850, 300},
             {{0, "sfx/Shared/Scene3BapakMarah2"}},
             {"SceneRead03/TsamudPinkBadan.png", "SceneRead03/TsamudPinkTanganKanan.png",
              "SceneRead03/TsamudPinkTanganKiri.png", "SceneRead03/TsamudPinkKepala.png"},
             2,
             2},
            {"playAnimRore", {430, 300}, {{0, "sfx/Shared/Scene3Rore"}}, {"RoreQelum.png"}, 2, 2},
            {"playAnimPohon1", {380, 740}, {{0, "sfx/Shared/Cling1"}}, {"SceneRead03/Pohon1.png"}, 1, 1},
            {"playAnimPohon2", {630, 740}, {{0, "sfx/Shared/Cling2"}}, {"SceneRead03/Pohon2.png"}, 1, 1},
        },
        {"GlowPreviewScene.png"});
    // Whatever is tapped, the prophet is seen only as his single picture.
    for (const char* part : kBodyParts) EXPECT_FALSE(sprite(part)->isVisible()) << part;
}

TEST_F(Page3, AutomaticModeRunsTheRingFromTheFirstStatue) {
    automaticMode();
    open(SceneRead03::scene);
    // The ring moves on at a region's finish, not when its sprites have settled: the second statue
    // starts at 2 and is ready after 1 s, so the third starts at 3 although the second's frames
    // run until 3.8. The nine finish times add up to 13.2, when the first statue starts again.
    checkRing(
        {
            {0, "sfx/Shared/Scene3Patung1"},
            {2, "sfx/Shared/Scene3Patung2"},
            {3, "sfx/Shared/Scene3Patung3"},
            {4.2, "sfx/Shared/Scene2Bapak3"},
            {5.2, "sfx/Shared/Scene3BapakMarah1"},
            {7.2, "sfx/Shared/Scene3BapakMarah2"},
            {9.2, "sfx/Shared/Scene3Rore"},
            {11.2, "sfx/Shared/Cling1"},
            {12.2, "sfx/Shared/Cling2"},
            {13.2, "sfx/Shared/Scene3Patung1"},
        },
        13.5);
    // Three frames past the page turn expected at 20 s, so that the change is already in the
    // journal.
    harness.advanceTo(20.05);
    ASSERT_EQ(sceneChanges().size(), 1u);
    EXPECT_EQ(sceneChanges()[0].detail, "replace SceneRead04 via page-turn 1.000");
    // 20 s is a whole number of frames, 1200, so the margin has to cover rounding only.
    EXPECT_NEAR(sceneChanges()[0].time, 20, 1e-6);
}

TEST_F(Page3, TheGlowsTurnBothWaysAndTheProphetsBodyPartsStayHidden) {
    readMode();
    open(SceneRead03::scene);
    // Checked before any tap; the tap test checks the same parts again after all its cases.
    for (const char* part : kBodyParts) EXPECT_FALSE(sprite(part)->isVisible()) << part;
    EXPECT_TRUE(sprite("RoreQelum.png")->isVisible());
    const std::vector<engine::Sprite*> glows = sprites("GlowPreviewScene.png");
    ASSERT_EQ(glows.size(), 2u);
    struct Case {
        double time;
        float first, second;
    } cases[] = {{1.25, 45, 270}, {2.5, 90, 180}, {5, 180, 0}, {12.5, 90, 180}};
    // The first glow turns 36 degrees a second and the second 72 the other way. At 12.5 s they
    // stand at 450 and -900, which turned() brings to 90 and 180.
    for (const Case& c : cases) {
        harness.advanceTo(c.time);
        // The margin is less than one frame of turning, 0.6 degrees for the first glow and 1.2 for
        // the second, so a glow one frame late fails.
        EXPECT_NEAR(turned(glows[0]->getRotation()), c.first, 0.5) << c.time;
        EXPECT_NEAR(turned(glows[1]->getRotation()), c.second, 0.5) << c.time;
    }
}

TEST_F(Page3, TheSecondStatuePlaysItsThreeFramesThreeTimesAndEndsWhereItBegan) {
    readMode();
    open(SceneRead03::scene);
    engine::Sprite* statue = sprite(kStatue);
    tapAt(1, {510, 600});
    // Frames last 0.2 s from the tap at 1 and run 130, 260, 0, so a round ends on the frame the
    // statue opened with. At 2.1 s, 5.5 frames have passed: that is the sixth, the end of the
    // second round, at x 0.
    struct Case {
        double time;
        float frameX;
    } cases[] = {{1.1, 130}, {1.3, 260}, {1.5, 0}, {1.7, 130}, {2.1, 0}, {2.3, 130}};
    for (const Case& c : cases) {
        harness.advanceTo(c.time);
        EXPECT_EQ(statue->getTextureRect(), Rect(c.frameX, 0, 130, 280)) << c.time;
    }
    // Ready again at 2 s while the frames run on until 2.8 s: a second tap starts a second round
    // beside the first, the later one showing; both run out on the first frame.
    tapAt(2.4, {510, 600});
    // Here the two runs disagree: the first is in its eighth frame, x 260, and the second in its
    // first, x 130. Seeing 130 shows that the later one wins.
    harness.advanceTo(2.5);
    EXPECT_EQ(statue->getTextureRect().origin.x, 130);
    // The second run ends at 2.4 + 1.8 = 4.2 s, so both are over by now; the look at 5 s makes
    // sure that nothing changes the frame afterwards.
    harness.advanceTo(4.25);
    EXPECT_EQ(statue->getTextureRect(), Rect(0, 0, 130, 280));
    harness.advanceTo(5);
    EXPECT_EQ(statue->getTextureRect(), Rect(0, 0, 130, 280));
}
