/*
 * Lays out and animates one story page with eight tappable figures. content() hands the StoryPage
 * base static tables that tie sprite members to pictures and places, and screen regions to the
 * playAnim methods. Such a method calls startTap with its number, then starts actions on the
 * sprites; a Call step in one of those actions runs the matching finish method, which reports the
 * same number back. That number is also the animation's row in the tap table, counted from 0.
 * Moves and turns are relative and add up to zero, so that repeated taps do not shift a figure.
 */
#include "story/SceneRead02.h"

#include "story/SceneRead01.h"
#include "story/SceneRead03.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

using engine::Call;
using engine::FadeIn;
using engine::FadeOut;
using engine::MoveBy;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Wait;

namespace {
// The flock's sheet: two 50 x 42 frames side by side, wings up and wings down.
constexpr const char* kFlockSheet = "gfx/SceneRead02/AnimasiBurungTerbang.png";
// Both the still bird and the flapping cut their pictures with these two rectangles, so a new
// sheet layout is entered here once. The second starts at x = 50, where the first one ends.
constexpr engine::Rect kWingsUp{0, 0, 50, 42};
constexpr engine::Rect kWingsDown{50, 0, 50, 42};
const StoryPage::SheetFrame kFlockBird{kFlockSheet, kWingsUp};
// Opacity 0 with the sprite still visible: a FadeIn alone brings it up. A sprite built with
// .visible = false would stay unseen however far its opacity rose.
constexpr StoryPage::Look kTransparent{.opacity = 0};
constexpr StoryPage::Look kHidden{.visible = false};
}  // namespace

engine::Scene* SceneRead02::scene() { return sceneOf<SceneRead02>(); }

// The tables are function statics: filled on the first call, shared by later pages of this class,
// and still alive when the caller uses the returned reference. Sharing works because they hold
// pointers to members, not to one page's sprites.
const StoryPage::Content& SceneRead02::content() const {
    // Rows run from back to front, a later row being drawn over an earlier one. creationOrder
    // below names rows by their number from 1 (11 is the statue's right arm, 10 its head), so
    // adding or moving a row here means renumbering there.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                                picture                                    position    anchor   at build
        {&SceneRead02::_background,              "SceneRead02/Background.jpg",              {512, 384}},
        {&SceneRead02::_burungTerbang1,          kFlockBird,                                {358, 655}},
        {&SceneRead02::_burungTerbang2,          kFlockBird,                                {444, 677}},
        {&SceneRead02::_burungTerbang3,          kFlockBird,                                {507, 706}},
        {&SceneRead02::_burungTerbang4,          kFlockBird,                                {441, 631}},
        {&SceneRead02::_burungTerbang5,          kFlockBird,                                {496, 612}},
        {&SceneRead02::_patungBahuKanan,         "SceneRead02/PatungBahuKanan.png",         {509, 573}},
        {&SceneRead02::_patungTanganKiri,        "SceneRead02/PatungTanganKiri.png",        {656, 576}, {0, 0}},
        {&SceneRead02::_patungBadan,             "SceneRead02/PatungBadan.png",             {627, 393}},
        {&SceneRead02::_patungKepala,            "SceneRead02/PatungKepala.png",            {604, 688}},
        {&SceneRead02::_patungTanganKanan,       "SceneRead02/PatungTanganKanan.png",       {462, 518}, {0, 0}},
        {&SceneRead02::_panjat,                  "SceneRead02/Panjat.png",                  {735, 244}},
        {&SceneRead02::_buruh1TanganPukul,       "SceneRead02/Buruh1TanganPukul.png",       {191, 640}, {1, 0}},
        {&SceneRead02::_buruh1Badan,             "SceneRead02/Buruh1Badan.png",             {217, 506}},
        {&SceneRead02::_buruh1Kepala,            "SceneRead02/Buruh1Kepala.png",            {297, 572}, {1, 0}},
        {&SceneRead02::_buruh1TanganPegang,      "SceneRead02/Buruh1TanganPegang.png",      {220, 540}, {1, 0}},
        {&SceneRead02::_buruh2Badan,             "SceneRead02/Buruh2Badan.png",             {500, 161}},
        {&SceneRead02::_buruh2TanganPukul,       "SceneRead02/Buruh2TanganPukul.png",       {488, 216}, {0, 0}},
        {&SceneRead02::_buruh2Kepala,            "SceneRead02/Buruh2Kepala.png",            {368, 215}, {0, 0}},
        {&SceneRead02::_buruh3Badan,             "SceneRead02/Buruh3Badan.png",             {729, 452}},
        {&SceneRead02::_buruh3Kepala,            "SceneRead02/Buruh3Kepala.png",            {836, 510}, {1, 0}},
        {&SceneRead02::_buruh3TanganPasak,       "SceneRead02/Buruh3TanganPasak.png",       {684, 526}},
        {&SceneRead02::_buruh3TanganPukul,       "SceneRead02/Buruh3TanganPukul.png",       {787, 463}, {1, 0}},
        {&SceneRead02::_buruh4BahuKiriElus,      "SceneRead02/Buruh4BahuKiriElus.png",      {772, 186}},
        {&SceneRead02::_buruh4Badan,             "SceneRead02/Buruh4Badan.png",             {736, 146}},
        {&SceneRead02::_buruh4Kepala,            "SceneRead02/Buruh4Kepala.png",            {727, 230}},
        {&SceneRead02::_buruh4AnimasiBenjol,     "SceneRead02/Buruh4AnimasiBenjol.png",     {716, 291}, kCentre, kTransparent},
        {&SceneRead02::_buruh4AnimasiMataFlip,   "SceneRead02/Buruh4AnimasiMataFlip.png",   {722, 223}},
        {&SceneRead02::_buruh4TanganKanan,       "SceneRead02/Buruh4TanganKanan.png",       {664, 192}, {0, 1}},
        {&SceneRead02::_buruh4TanganKiriElus,    "SceneRead02/Buruh4TanganKiriElus.png",    {796, 181}, {1, 0}},
        {&SceneRead02::_burung,                  "SceneRead02/Burung.png",                  {58, 336}},
        {&SceneRead02::_patungRetakAnimasiPukul, "SceneRead02/PatungRetakAnimasiPukul.png", {647, 516}},
        {&SceneRead02::_ember,                   "SceneRead02/Ember.png",                   {866, 157}},
        {&SceneRead02::_batu1,                   "SceneRead02/Batu1.png",                   {850, 204}},
        {&SceneRead02::_batu2,                   "SceneRead02/Batu2.png",                   {888, 204}},
        {&SceneRead02::_foreground,              "SceneRead02/Foreground.png",              {512, 384}, kCentre, kHidden},
        // clang-format on
    };
    // The statue's right arm is made before its head, though drawn above it; the flock comes last.
    static const int creationOrder[] = {1,  7,  8,  9,  11, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                        24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 2,  3,  4,  5,  6};
    // A row's index must equal the number its method gives to startTap: row 4 is worker 3, and
    // playAnimBapak3 uses 4. Regions are x, y, width and height in the sprites' coordinates. Some
    // overlap: the statue covers x 531 to 681 and worker 3 starts at x 655.
    static const TapRegion taps[] = {
        {{329, 596, 200, 130}, &SceneRead02::playAnimBurungKelompok},  // the flock
        {{0, 259, 150, 150}, &SceneRead02::playAnimBurung},            // the single bird
        {{96, 425, 200, 300}, &SceneRead02::playAnimBapak1},           // worker 1
        {{367, 77, 200, 350}, &SceneRead02::playAnimBapak2},           // worker 2
        {{655, 347, 200, 300}, &SceneRead02::playAnimBapak3},          // worker 3 and the cracked piece
        {{615, 90, 200, 200}, &SceneRead02::playAnimBapak4},           // worker 4
        {{531, 408, 150, 340}, &SceneRead02::playAnimPatung},          // the statue
        {{817, 102, 100, 120}, &SceneRead02::playAnimBatu},            // the stones and the bucket
    };
    // Lines, voices and delays have four entries each and belong together by position. The
    // neighbours are given as functions that are not called here, so naming a page does not build
    // it.
    static const Content page{
        .sprites = sprites,
        .creationOrder = creationOrder,
        .taps = taps,
        .ringStart = 2,
        .lines = {"Keahlian memahat yang dimiliki kaum Tsamud terlihat dari rumah-rumah,",
                  "mereka yang mewah, bangunan-bangunan yang kokoh, dan patung-patung yang indah.",
                  "Namun sayangnya, kemakmuran itu membuat mereka lalai kepada Allah.",
                  "Mereka mulai membuat patung-patung berhala untuk disembah."},
        .voices = {"sfx/vid02a", "sfx/vid02b", "sfx/vid02c", "sfx/vid02d"},
        .delays = {4.1, 6, 6, 5},
        .music = "sfx/Shared/BS2",
        .previous = SceneRead01::scene,
        .next = SceneRead03::scene,
    };
    return page;
}

// Runs two actions side by side on each bird: the flapping changes its picture, while the sequence
// changes its place and opacity.
void SceneRead02::playAnimBurungKelompok() {
    startTap(0, "sfx/Shared/Scene2Gagak");
    for (engine::Sprite* bird : flock()) {
        bird->runAction(engine::Forever::create(sheetFrames(kFlockSheet, {kWingsUp, kWingsDown}, 0.2f)));
        // Takes 6 s: 5 s of flight up and left, 0.5 s to fade, a move back in no time while
        // unseen, and 0.5 s to show again. Bird 1 goes from (358, 655) to (158, 855) and back. The
        // finish call hangs on bird 1 alone, since five copies would finish one tap five times.
        bird->runAction(Sequence::create({
            MoveBy::create(5, {-200, 200}),
            FadeOut::create(0.5),
            MoveBy::create(0, {200, -200}),
            FadeIn::create(0.5),
            bird == _burungTerbang1 ? Call::create(this, &SceneRead02::bBurungKelompokFinish) : nullptr,
        }));
    }
}

// The extra hop rises 50 and falls 50, so the bird lands at its starting height. The easing wraps
// only the fall, which gives the bounce on landing; the finish call waits for it.
void SceneRead02::playAnimBurung() {
    startTap(1, "sfx/Shared/Scene2Burung");
    _burung->runAction(Sequence::create({
        jump(1, 40, 3),
        MoveBy::create(0.2, {0, 50}),
        engine::Eased::create(MoveBy::create(1, {0, -50}), engine::Easing::bounceOut()),
        Call::create(this, &SceneRead02::bBurungFinish),
    }));
}

void SceneRead02::playAnimBapak1() {
    startTap(2, "sfx/Shared/Scene1BapakTertawa2");
    // The arm rests 0.8 s, then the hammer sound starts together with six turns of 0.2 s, so the
    // finish call comes at 2 s. A change to the wait or the turns shifts that moment.
    _buruh1TanganPukul->runAction(Sequence::create({
        Wait::create(0.8),
        Call::create(this, &SceneRead02::vpaku1),
        turns(0.2, {20, -20, 20, -20, 20, -20}),
        Call::create(this, &SceneRead02::bBapak1Finish),
    }));
    // Head (0.5 + 1 + 0.5 s) and holding arm (4 x 0.5 s) also take 2 s, so the whole worker comes
    // to rest when he is reported finished.
    _buruh1Kepala->runAction(Sequence::create({RotateBy::create(0.5, 5), Wait::create(1), RotateBy::create(0.5, -5)}));
    _buruh1TanganPegang->runAction(turns(0.5, {20, -20, 20, -20}));
}

void SceneRead02::playAnimBapak2() {
    startTap(3, "sfx/Shared/Scene2Bapak2");
    // Same 2 s timing as worker 1, with the signs reversed: this arm pivots on its lower left
    // corner, worker 1's on the lower right.
    _buruh2TanganPukul->runAction(Sequence::create({
        Wait::create(0.8),
        Call::create(this, &SceneRead02::vpaku2),
        turns(0.2, {-20, 20, -20, 20, -20, 20}),
        Call::create(this, &SceneRead02::bBapak2Finish),
    }));
    _buruh2Kepala->runAction(Sequence::create({RotateBy::create(0.5, -5), Wait::create(1), RotateBy::create(0.5, 5)}));
}

void SceneRead02::playAnimBapak3() {
    startTap(4, "sfx/Shared/Scene2Bapak3");
    _buruh3Kepala->runAction(Sequence::create({RotateBy::create(0.5, -5), Wait::create(1), RotateBy::create(0.5, 5)}));
    // Hammering ends at 0.8 + 6 x 0.2 = 2 s, the moment the cracked piece begins to fall. The two
    // actions share no signal, so their times have to be kept in step by hand.
    _buruh3TanganPukul->runAction(Sequence::create({
        Wait::create(0.8),
        Call::create(this, &SceneRead02::vpaku2),
        turns(0.2, {20, -20, 20, -20, 20, -20}),
    }));
    // The cracked piece drops out of the frame, fades, and is back in place when it shows again.
    _patungRetakAnimasiPukul->runAction(Sequence::create({
        Wait::create(2),
        MoveBy::create(1, {0, -500}),
        Call::create(this, &SceneRead02::vjatuh),
        FadeOut::create(0.5),
        MoveBy::create(1, {0, 500}),
        FadeIn::create(0.5),
        Call::create(this, &SceneRead02::bBapak3Finish),
    }));
}

// The finish call sits on the head, whose 2 s equal the four 0.5 s strokes of the rubbing hand;
// the bump (1.4 s) and the eyes (0.8 s) are done earlier.
void SceneRead02::playAnimBapak4() {
    startTap(5, "sfx/Shared/Scene2Bapak4");
    _buruh4Kepala->runAction(Sequence::create({
        MoveBy::create(0.5, {0, -5}),
        Wait::create(1),
        MoveBy::create(0.5, {0, 5}),
        Call::create(this, &SceneRead02::bBapak4Finish),
    }));
    // Built transparent, the bump must end with a FadeOut to be unseen again before the next tap.
    // Its last ScaleTo returns it to full size.
    _buruh4AnimasiBenjol->runAction(Sequence::create({
        FadeIn::create(0.1),
        ScaleTo::create(0.3, 1.1f),
        ScaleTo::create(0.3, 1.0f),
        ScaleTo::create(0.3, 1.1f),
        ScaleTo::create(0.3, 1.0f),
        FadeOut::create(0.1),
    }));
    // Two pulses, a mirror flip, two more pulses and a flip back. FlipX sets a state instead of
    // toggling it, so the closing false restores the picture.
    _buruh4AnimasiMataFlip->runAction(Sequence::create({
        ScaleTo::create(0.1, 1.1f),
        ScaleTo::create(0.1, 1.0f),
        ScaleTo::create(0.1, 1.1f),
        ScaleTo::create(0.1, 1.0f),
        engine::FlipX::create(true),
        ScaleTo::create(0.1, 1.1f),
        ScaleTo::create(0.1, 1.0f),
        ScaleTo::create(0.1, 1.1f),
        ScaleTo::create(0.1, 1.0f),
        engine::FlipX::create(false),
    }));
    _buruh4TanganKiriElus->runAction(turns(0.5, {20, -20, 20, -20}));
}

void SceneRead02::playAnimPatung() {
    startTap(6, "sfx/Shared/Scene2Patung");
    // The statue is ready again 0.2 s before its arms stop swinging.
    _patungTanganKiri->runAction(Sequence::create({Wait::create(1), Call::create(this, &SceneRead02::bPatungFinish)}));
    _patungTanganKiri->runAction(turns(0.3, {20, -20, 20, -20}));
    _patungTanganKanan->runAction(turns(0.3, {-20, 20, -20, 20}));
    // A negative height makes the head dip below its place instead of hopping above it.
    _patungKepala->runAction(jump(1, -10, 3));
}

void SceneRead02::playAnimBatu() {
    startTap(7, "sfx/Shared/Scene1Naik");
    // The landing sound is called before the finish method, so it belongs to this tap even if
    // finishing leads straight on to another animation.
    _batu1->runAction(Sequence::create({
        jump(1, 80, 3),
        Call::create(this, &SceneRead02::vjatuh),
        Call::create(this, &SceneRead02::bBatuFinish),
    }));
    _batu2->runAction(Sequence::create({jump(1, 60, 2), Call::create(this, &SceneRead02::vjatuh)}));
    _ember->runAction(jump(0.5, 20, 1));
}

// Reached from bird 1's last step, 6 s after the tap, when the flight is over and only the
// flapping would go on.
void SceneRead02::bBurungKelompokFinish() {
    _ready[0] = true;
    // Ends the endless flapping; each bird keeps the frame it shows.
    for (engine::Sprite* bird : flock()) bird->stopAllActions();
    // Comes after the stop, so that actions this call may start on the birds are not cancelled
    // with the old ones.
    continueRing(0);
}

// Each finisher must pass the number its playAnim method gave to startTap, as playAnimBatu and
// bBatuFinish both use 7. With a different number the wrong figure would be reported as done.
void SceneRead02::bBurungFinish() { finishTap(1); }
void SceneRead02::bBapak1Finish() { finishTap(2); }
void SceneRead02::bBapak2Finish() { finishTap(3); }
void SceneRead02::bBapak3Finish() { finishTap(4); }
void SceneRead02::bBapak4Finish() { finishTap(5); }
void SceneRead02::bPatungFinish() { finishTap(6); }
void SceneRead02::bBatuFinish() { finishTap(7); }

// Sounds wrapped as methods without arguments, the form in which Call steps take them. This one
// serves the falling piece and both stones; vpaku2 serves workers 2 and 3.
void SceneRead02::vjatuh() { playSound("sfx/Shared/Scene1Jatuh"); }
void SceneRead02::vpaku1() { playSound("sfx/Shared/Scene2Palu"); }
void SceneRead02::vpaku2() { playSound("sfx/Shared/Scene2Palu2"); }
