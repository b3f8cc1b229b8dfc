// What a child sees of the pages' layering and hinges: a picture drawn over another where the
// page puts one in front, and a part that turns about its own hinge (an arrow about its tip, a
// mirror about its hook, a head about its neck) instead of spinning about its middle.
#include "story/PageFixture.h"

#include "story/SceneRead02.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead09.h"

#include <algorithm>

using storytest::PageFixture;

namespace {
class PageDepth : public PageFixture {};
class PagePivot : public PageFixture {};

std::string listed(const std::vector<std::string>& pictures) {
    std::string text;
    for (const std::string& picture : pictures) text += "  " + picture + "\n";
    return text;
}
}  // namespace

TEST_F(PageDepth, WhatThePageSetsInFrontIsDrawnOverWhatStandsBehind) {
    struct Case {
        engine::Scene* (*page)();
        const char* behind;  // every sprite of this picture
        const char* front;
    } cases[] = {
        // The statue's head beneath his right arm.
        {SceneRead02::scene, "SceneRead02/PatungKepala.png", "SceneRead02/PatungTanganKanan.png"},
        // The camel waits behind both halves of the rock.
        {SceneRead04::scene, "SceneRead04/Unta.png", "SceneRead04/BatuGeser1.png"},
        {SceneRead04::scene, "SceneRead04/Unta.png", "SceneRead04/BatuGeser2.png"},
        // The foreground stands over the three villagers, bodies and heads.
        {SceneRead05::scene, "SceneRead05/TsamudMerahBadan.png", "SceneRead05/Foreground.png"},
        {SceneRead05::scene, "SceneRead05/TsamudMerahKepala.png", "SceneRead05/Foreground.png"},
        {SceneRead05::scene, "SceneRead05/TsamudHijauBadan.png", "SceneRead05/Foreground.png"},
        {SceneRead05::scene, "SceneRead05/TsamudHijauKepala.png", "SceneRead05/Foreground.png"},
        {SceneRead05::scene, "SceneRead05/TsamudPinkBadan.png", "SceneRead05/Foreground.png"},
        {SceneRead05::scene, "SceneRead05/TsamudPinkKepala.png", "SceneRead05/Foreground.png"},
        // Bandit 7's left shoulder behind his body.
        {SceneRead07::scene, "SceneRead07/Bandit7BahuKiri.png", "SceneRead07/Bandit7Badan.png"},
        // The front cloud band over every falling stone.
        {SceneRead09::scene, "SceneRead09/HujanBatu.png", "SceneRead09/AwanDepan.png"},
    };
    for (const Case& c : cases) {
        restart();
        readMode();
        open(c.page);
        harness.frames(1);
        const std::vector<std::string> drawn = drawnPictures();
        const auto lastBehind = std::find(drawn.rbegin(), drawn.rend(), c.behind);
        const auto front = std::find(drawn.begin(), drawn.end(), c.front);
        ASSERT_NE(lastBehind, drawn.rend()) << c.behind << " is not drawn";
        ASSERT_NE(front, drawn.end()) << c.front << " is not drawn";
        EXPECT_LT(drawn.rend() - lastBehind - 1, front - drawn.begin())
            << c.behind << " is drawn over " << c.front << "; drawn:\n"
            << listed(drawn);
    }
}

TEST_F(PagePivot, TurningPartsKeepTheirHingeInPlace) {
    struct Case {
        engine::Scene* (*page)();
        engine::Vec2 tap;
        const char* picture;
        engine::Vec2 hinge;  // a fraction of the picture from its bottom-left corner
        double seconds;
    } cases[] = {
        {SceneRead06::scene, {195, 560}, "SceneRead06/Cermin.png", {0.5f, 1}, 2.5},       // the mirror's hook
        {SceneRead06::scene, {800, 300}, "SceneRead06/MusaddaKepala.png", {1, 0}, 2},     // Musadda's neck
        {SceneRead06::scene, {550, 300}, "SceneRead06/ShaduqKepala.png", {0.5f, 0}, 3},   // the widow's neck
        {SceneRead07::scene, {500, 300}, "SceneRead07/UntaPanah.png", {0, 0}, 3.4},       // the arrow's tip
        {SceneRead07::scene, {215, 600}, "SceneRead07/Bandit3Kepala.png", {0.5f, 0}, 2},  // bandit 3's neck
        {SceneRead07::scene, {940, 300}, "SceneRead07/Bandit8Kepala.png", {0.5f, 0}, 3},  // bandit 8's neck
        {SceneRead09::scene, {470, 150}, "SceneRead09/TanganKiriDepan.png", {0, 0}, 2},   // an arm at its shoulder
    };
    for (const Case& c : cases) {
        restart();
        setMode(false, true, false);
        open(c.page);
        harness.advance(0.2);
        checkPivot(c.tap, c.picture, c.hinge, c.seconds);
    }
}
