/*
 * Lays out and animates a story page with nine tappable figures, two turning glows and a prophet
 * shown as one picture. content() gives the StoryPage base the tables for sprites, tap regions and
 * narration, and openingSteps() sets the glows going and hides the prophet's separate parts. A tap
 * runs a playAnim method: startTap takes its number, actions run side by side on the figure's
 * parts, and a Call step in one of them leads to finishTap with the same number. The timings of
 * the parts are matched only by their durations, so a change to one usually calls for a change to
 * the others.
 */
#include "story/SceneRead03.h"

#include "story/SceneRead02.h"
#include "story/SceneRead04.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

using engine::Call;
using engine::MoveBy;
using engine::Repeat;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Wait;

namespace {
// The second statue's sheet: three 130 x 280 frames side by side; the statue stands on the first.
constexpr const char* kStatueSheet = "gfx/SceneRead03/Patung2Animasi.png";
// Each frame starts 130 further right than the one before: 0, 130, 260. Frame 0 is also the
// picture the statue is built with, which is why the animation has to end on it.
constexpr engine::Rect kStatueFrames[3] = {{0, 0, 130, 280}, {130, 0, 130, 280}, {260, 0, 130, 280}};

// Three beats of a heart, a muscle or a question mark: down to 0.8 and back, 0.2 s each way.
engine::TimedAction* beats() {
    // Lasts 3 x (0.2 + 0.2) = 1.2 s. ScaleTo works towards fixed sizes, so the sprite ends at
    // scale 1.0 whatever size it had at the start. Each call makes a new action for one sprite.
    return Repeat::create(Sequence::create({ScaleTo::create(0.2, 0.8f), ScaleTo::create(0.2, 1.0f)}), 3);
}
}  // namespace

engine::Scene* SceneRead03::scene() { return sceneOf<SceneRead03>(); }

// As on the page before, the tables are built once and shared by later pages of this class; they
// name members, not sprites, and outlive the call that returns them.
const StoryPage::Content& SceneRead03::content() const {
    // Row order is drawing order, back to front. The foreground in row 4 thus covers the
    // background and trees but no figure, and the glows in rows 38 and 39 lie under the prophet in
    // row 40. All three share the position (433, 300), so moving the prophet means moving the
    // glows too.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                               picture                                     position    anchor
        {&SceneRead03::_background,             "SceneRead03/Background.jpg",               {512, 384}},
        {&SceneRead03::_pohon1,                 "SceneRead03/Pohon1.png",                   {392, 612}},
        {&SceneRead03::_pohon2,                 "SceneRead03/Pohon2.png",                   {628, 623}},
        {&SceneRead03::_foreground,             "SceneRead03/Foreground.png",               {512, 384}},
        {&SceneRead03::_patung1BahuKanan,       "SceneRead03/Patung1BahuKanan.png",         {205, 624}},
        {&SceneRead03::_patung1Badan,           "SceneRead03/Patung1Badan.png",             {275, 521}},
        {&SceneRead03::_patung1BahuKiri,        "SceneRead03/Patung1BahuKiri.png",          {280, 578}},
        {&SceneRead03::_patung1Kepala,          "SceneRead03/Patung1Kepala.png",            {256, 611}, {0.5f, 0}},
        {&SceneRead03::_patung1TanganKanan,     "SceneRead03/Patung1TanganKanan.png",       {169, 638}, {0, 0}},
        {&SceneRead03::_patung1TanganKiri,      "SceneRead03/Patung1TanganKiri.png",        {273, 534}, {1, 0}},
        {&SceneRead03::_ototPatung1Animasi,     "SceneRead03/OtotPatung1Animasi.png",       {280, 671}},
        {&SceneRead03::_patung2,                SheetFrame{kStatueSheet, kStatueFrames[0]}, {513, 554}},
        {&SceneRead03::_hatiPatung2Animasi,     "SceneRead03/HatiPatung2Animasi.png",       {541, 701}},
        {&SceneRead03::_patung3BahuKiri,        "SceneRead03/Patung3BahuKiri.png",          {788, 586}},
        {&SceneRead03::_patung3Badan,           "SceneRead03/Patung3Badan.png",             {768, 506}},
        {&SceneRead03::_patung3BahuKanan,       "SceneRead03/Patung3BahuKanan.png",         {705, 574}},
        {&SceneRead03::_patung3Kepala,          "SceneRead03/Patung3Kepala.png",            {760, 587}, {0.5f, 0}},
        {&SceneRead03::_patung3TanganKanan,     "SceneRead03/Patung3TanganKanan.png",       {673, 570}, {0, 1}},
        {&SceneRead03::_patung3TanganKiri,      "SceneRead03/Patung3TanganKiri.png",        {800, 578}, {0, 0}},
        {&SceneRead03::_tanyaPatung3Animasi,    "SceneRead03/TanyaPatung3Animasi.png",      {808, 695}},
        {&SceneRead03::_tsamudHijauTelunjuk,    "SceneRead03/TsamudHijauTelunjuk.png",      {570, 292}, {1, 0}},
        {&SceneRead03::_tsamudHijauTanganKanan, "SceneRead03/TsamudHijauTanganKanan.png",   {607, 296}},
        {&SceneRead03::_tsamudHijauBadan,       "SceneRead03/TsamudHijauBadan.png",         {654, 216}},
        {&SceneRead03::_tsamudHijauKepala,      "SceneRead03/TsamudHijauKepala.png",        {646, 296}, {0.5f, 0}},
        {&SceneRead03::_tsamudHijauTanganKiri,  "SceneRead03/TsamudHijauTanganKiri.png",    {662, 290}, {0, 1}},
        {&SceneRead03::_tsamudMerahBadan,       "SceneRead03/TsamudMerahBadan.png",         {216, 219}},
        {&SceneRead03::_tsamudMerahTangan,      "SceneRead03/TsamudMerahTangan.png",        {208, 271}},
        {&SceneRead03::_tsamudMerahKepala,      "SceneRead03/TsamudMerahKepala.png",        {168, 374}},
        {&SceneRead03::_tsamudPinkTanganKanan,  "SceneRead03/TsamudPinkTanganKanan.png",    {836, 300}, {1, 1}},
        {&SceneRead03::_tsamudPinkBadan,        "SceneRead03/TsamudPinkBadan.png",          {846, 204}},
        {&SceneRead03::_tsamudPinkTanganKiri,   "SceneRead03/TsamudPinkTanganKiri.png",     {865, 299}, {0, 1}},
        {&SceneRead03::_tsamudPinkKepala,       "SceneRead03/TsamudPinkKepala.png",         {851, 284}, {0.5f, 0}},
        {&SceneRead03::_roreQelumTanganKanan,   "SceneRead03/RoreQelumTanganKanan.png",     {410, 241}, {1, 0}},
        {&SceneRead03::_roreQelumBadan,         "SceneRead03/RoreQelumBadan.png",           {433, 219}},
        {&SceneRead03::_roreQelumBahuKiri,      "SceneRead03/RoreQelumBahuKiri.png",        {463, 279}},
        {&SceneRead03::_roreQelumKepala,        "SceneRead03/RoreQelumKepala.png",          {421, 376}},
        {&SceneRead03::_roreQelumTanganKiri,    "SceneRead03/RoreQelumTanganKiri.png",      {468, 228}, {1, 0}},
        {&SceneRead03::_glow1,                  "GlowPreviewScene.png",                     {433, 300}},
        {&SceneRead03::_glow2,                  "GlowPreviewScene.png",                     {433, 300}},
        {&SceneRead03::_roreQelum,              "RoreQelum.png",                            {433, 300}},
        // clang-format on
    };
    // Statue 3's left shoulder is made after its body and right shoulder, though drawn beneath
    // them; the second statue is cut from its sheet last.
    static const int creationOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 15, 16, 14, 17, 18, 19, 20, 21,
                                        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 12};
    // Row index and startTap number must agree: the prophet is row 6 here and 6 in playAnimRore.
    // Some regions overlap at their edges, for example statue 1 (x from 205, y from 418) and the
    // red villager (x up to 274, y up to 465).
    static const TapRegion taps[] = {
        // clang-format off
        {{205, 418, 120, 300}, &SceneRead03::playAnimPatung1},
        {{449, 462, 120, 250}, &SceneRead03::playAnimPatung2},
        {{702, 428, 120, 300}, &SceneRead03::playAnimPatung3},
        {{94, 115, 180, 350},  &SceneRead03::playAnimBapak1},
        {{547, 111, 180, 350}, &SceneRead03::playAnimBapak2},
        {{760, 96, 180, 350},  &SceneRead03::playAnimBapak3},
        {{327, 117, 200, 350}, &SceneRead03::playAnimRore},
        {{327, 520, 110, 250}, &SceneRead03::playAnimPohon1},
        {{579, 518, 110, 250}, &SceneRead03::playAnimPohon2},
        // clang-format on
    };
    // The four lines, voices and delays match by position, so a line added to one list needs an
    // entry in the other two.
    static const Content page{
        .sprites = sprites,
        .creationOrder = creationOrder,
        .taps = taps,
        .ringStart = 0,
        .lines = {"Di tengah-tengah kekacauan itu, Allah mengutus Rore Qelum sebagai nabi-Nya.",
                  "Rore Qelum berupaya untuk menyadarkan kaum Tsamud.",
                  "Sama seperti kaum-kaum terdahulu, kaum Tsamud menolak nabi utusan-Nya.",
                  "Mereka menganggap Rore Qelum hanyalah seorang pembohong besar saja."},
        .voices = {"sfx/vid03a", "sfx/vid03b", "sfx/vid03c", "sfx/vid03d"},
        .delays = {5, 4, 5, 5},
        .music = "sfx/Shared/BS3",
        .previous = SceneRead02::scene,
        .next = SceneRead04::scene,
    };
    return page;
}

// Needs the sprites to exist, since it uses them unchecked.
void SceneRead03::openingSteps() {
    // One full turn in 10 s against one in 5 s the other way, so the two equal pictures keep
    // sliding over each other. A turn of 360 degrees ends at the angle it began with, and the
    // endless repeat shows no jump.
    _glow1->runAction(engine::Forever::create(RotateBy::create(10, 360)));
    _glow2->runAction(engine::Forever::create(RotateBy::create(5, -360)));
    // The parts are built like the other sprites and only made invisible; no method here shows
    // them again, and playAnimRore moves the single picture instead.
    for (engine::Sprite* part :
         {_roreQelumBadan, _roreQelumBahuKiri, _roreQelumKepala, _roreQelumTanganKiri, _roreQelumTanganKanan})
        part->setVisible(false);
}

void SceneRead03::playAnimPatung1() {
    startTap(0, "sfx/Shared/Scene3Patung1");
    // The head carries the finish call at 0.5 + 1 + 0.5 = 2 s. Its anchor {0.5, 0} makes it tilt
    // about the middle of its lower edge, the neck.
    _patung1Kepala->runAction(Sequence::create({
        RotateBy::create(0.5, 20),
        Wait::create(1),
        RotateBy::create(0.5, -20),
        Call::create(this, &SceneRead03::bPatung1Finish),
    }));
    // Waits for the head to finish tilting, then swings four times, from 0.5 to 1.3 s.
    _patung1TanganKanan->runAction(Sequence::create({Wait::create(0.5), turns(0.2, {-20, 20, -20, 20})}));
    _patung1TanganKiri->runAction(
        Sequence::create({RotateBy::create(0.5, -20), Wait::create(1), RotateBy::create(0.5, 20)}));
    // The beats begin once the muscle has slid 20 to the right, and it slides back only after the
    // third.
    _ototPatung1Animasi->runAction(
        Sequence::create({MoveBy::create(0.5, {20, 0}), beats(), MoveBy::create(0.5, {-20, 0})}));
}

// Two independent actions run on the statue, one as a timer for the finish call and one to change
// frames, so the animation's length can be altered without moving the moment the page is ready.
void SceneRead03::playAnimPatung2() {
    startTap(1, "sfx/Shared/Scene3Patung2");
    // Ready again after 1 s, while the statue's frames run on to 1.8 s and end where they began.
    _patung2->runAction(Sequence::create({Wait::create(1), Call::create(this, &SceneRead03::bPatung2Finish)}));
    _patung2->runAction(
        Repeat::create(sheetFrames(kStatueSheet, {kStatueFrames[1], kStatueFrames[2], kStatueFrames[0]}, 0.2f), 3));
    _hatiPatung2Animasi->runAction(beats());
}

// All four actions last 1.2 s: four turns of 0.3 s each, and three beats of 0.4 s. The finish call
// on the head therefore comes when the arms and the question mark stop as well.
void SceneRead03::playAnimPatung3() {
    startTap(2, "sfx/Shared/Scene3Patung3");
    _patung3Kepala->runAction(
        Sequence::create({turns(0.3, {20, -20, 20, -20}), Call::create(this, &SceneRead03::bPatung3Finish)}));
    _patung3TanganKanan->runAction(turns(0.3, {20, -20, 20, -20}));
    _patung3TanganKiri->runAction(turns(0.3, {20, -20, 20, -20}));
    _tanyaPatung3Animasi->runAction(beats());
}

void SceneRead03::playAnimBapak1() {
    startTap(3, "sfx/Shared/Scene2Bapak3");
    // The height is negative, so the hand dips 5 below its place twice and comes back up to it.
    _tsamudMerahTangan->runAction(Sequence::create({jump(1, -5, 2), Call::create(this, &SceneRead03::bBapak1Finish)}));
    _tsamudMerahKepala->runAction(
        Sequence::create({RotateBy::create(0.5, 15), Wait::create(1), RotateBy::create(0.5, -15)}));
}

void SceneRead03::playAnimBapak2() {
    startTap(4, "sfx/Shared/Scene3BapakMarah1");
    _tsamudHijauTelunjuk->runAction(turns(0.2, {-15, 15, -15, 15, -15, 15}));
    // Carries the finish call because the head, at 2 s, outlasts the pointing finger's 6 x 0.2 =
    // 1.2 s.
    _tsamudHijauKepala->runAction(Sequence::create({
        RotateBy::create(0.5, 15),
        Wait::create(1),
        RotateBy::create(0.5, -15),
        Call::create(this, &SceneRead03::bBapak2Finish),
    }));
    // Turns against the head with the same timing, so both are upright again at 2 s.
    _tsamudHijauTanganKiri->runAction(
        Sequence::create({RotateBy::create(0.5, -15), Wait::create(1), RotateBy::create(0.5, 15)}));
}

// The villager is four separate sprites with no common parent to move, so each one has to make the
// same 20 step to the left and back, or he would come apart.
void SceneRead03::playAnimBapak3() {
    startTap(5, "sfx/Shared/Scene3BapakMarah2");
    _tsamudPinkBadan->runAction(Sequence::create({
        MoveBy::create(0.5, {-20, 0}),
        Wait::create(1),
        MoveBy::create(0.5, {20, 0}),
        Call::create(this, &SceneRead03::bBapak3Finish),
    }));
    // The two turns of 0.5 s fill exactly the 1 s in which the body stands still, so the arm
    // leaves and returns together with the body.
    _tsamudPinkTanganKanan->runAction(Sequence::create({
        MoveBy::create(0.5, {-20, 0}),
        RotateBy::create(0.5, -15),
        RotateBy::create(0.5, 15),
        MoveBy::create(0.5, {20, 0}),
    }));
    // The sequence is created inside the loop, giving each part an action of its own. These two
    // turn the opposite way from the right arm.
    for (engine::Sprite* part : {_tsamudPinkTanganKiri, _tsamudPinkKepala}) {
        part->runAction(Sequence::create({
            MoveBy::create(0.5, {-20, 0}),
            RotateBy::create(0.5, 15),
            RotateBy::create(0.5, -15),
            MoveBy::create(0.5, {20, 0}),
        }));
    }
}

void SceneRead03::playAnimRore() {
    startTap(6, "sfx/Shared/Scene3Rore");
    // Two hops with a 1 s pause, 2 s in all. The glows behind him stay in place and go on turning.
    _roreQelum->runAction(Sequence::create({
        jump(0.5, 40, 1),
        Wait::create(1),
        jump(0.5, 40, 1),
        Call::create(this, &SceneRead03::bRoreFinish),
    }));
}

void SceneRead03::playAnimPohon1() {
    startTap(7, "sfx/Shared/Cling1");
    // Three hops in 1 s, and the finish call directly after the last landing. The second tree does
    // the same under its own number and sound.
    _pohon1->runAction(Sequence::create({jump(1, 50, 3), Call::create(this, &SceneRead03::bPohon1Finish)}));
}

void SceneRead03::playAnimPohon2() {
    startTap(8, "sfx/Shared/Cling2");
    _pohon2->runAction(Sequence::create({jump(1, 50, 3), Call::create(this, &SceneRead03::bPohon2Finish)}));
}

// The numbers follow the rows of the tap table: statues 0 to 2, villagers 3 to 5, the prophet 6
// and the trees 7 and 8. Each must match the startTap call of its playAnim method.
void SceneRead03::bPatung1Finish() { finishTap(0); }
void SceneRead03::bPatung2Finish() { finishTap(1); }
void SceneRead03::bPatung3Finish() { finishTap(2); }
void SceneRead03::bBapak1Finish() { finishTap(3); }
void SceneRead03::bBapak2Finish() { finishTap(4); }
void SceneRead03::bBapak3Finish() { finishTap(5); }
void SceneRead03::bRoreFinish() { finishTap(6); }
void SceneRead03::bPohon1Finish() { finishTap(7); }
void SceneRead03::bPohon2Finish() { finishTap(8); }
