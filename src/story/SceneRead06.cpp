/*
 * Builds page 6 from static tables and plays nine tap animations on it. As on page 5, a handler
 * opens its tap with startTap(), starts parallel chains on the sprites involved, and one chain
 * closes the tap through a Finish callback with the same number. Short sound methods are placed
 * inside the chains, so their effects fall on a given moment of the movement. Except with the
 * books, the closing chain lasts at least as long as the others. Turns and moves add up to zero,
 * so repeated taps do not shift the picture.
 */
#include "story/SceneRead06.h"

#include "story/SceneRead05.h"
#include "story/SceneRead07.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

#include <vector>

using engine::Call;
using engine::MoveBy;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Wait;

namespace {
// Local to this file through the unnamed namespace, so the helper of the same name on page 5 does
// not clash with it. It softens the end of the vase's shrinking and the lid's fall without
// changing where they end.
engine::TimedAction* bounced(engine::TimedAction* action) {
    return engine::Eased::create(action, engine::Easing::bounceOut());
}
}  // namespace

engine::Scene* SceneRead06::scene() { return sceneOf<SceneRead06>(); }

const StoryPage::Content& SceneRead06::content() const {
    // Anchors are chosen for the turns below: the mirror hangs from the middle of its upper edge
    // {0.5, 1}, and the widow's hands pivot at opposite lower corners, {0, 0} and {1, 0}.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                           picture                               position    anchor
        {&SceneRead06::_background,         "SceneRead06/Background.jpg",         {512, 384}},
        {&SceneRead06::_cermin,             "SceneRead06/Cermin.png",             {195, 648}, {0.5f, 1}},
        {&SceneRead06::_pilar1,             "SceneRead06/Pilar1.png",             {49, 539}},
        {&SceneRead06::_pilar2,             "SceneRead06/Pilar2.png",             {326, 541}},
        {&SceneRead06::_musaddaBahuKanan,   "SceneRead06/MusaddaBahuKanan.png",   {764, 333}},
        {&SceneRead06::_musaddaBadan,       "SceneRead06/MusaddaBadan.png",       {838, 280}},
        {&SceneRead06::_musaddaBahuKiri,    "SceneRead06/MusaddaBahuKiri.png",    {871, 361}},
        {&SceneRead06::_musaddaKepala,      "SceneRead06/MusaddaKepala.png",      {871, 370}, {1, 0}},
        {&SceneRead06::_musaddaTanganKanan, "SceneRead06/MusaddaTanganKanan.png", {748, 285}, {0, 0}},
        {&SceneRead06::_shaduqRambut,       "SceneRead06/ShaduqRambut.png",       {541, 329}, {1, 1}},
        {&SceneRead06::_shaduqBadan,        "SceneRead06/ShaduqBadan.png",        {544, 253}},
        {&SceneRead06::_shaduqKepala,       "SceneRead06/ShaduqKepala.png",       {545, 318}, {0.5f, 0}},
        {&SceneRead06::_shaduqTanganKanan,  "SceneRead06/ShaduqTanganKanan.png",  {521, 249}, {0, 0}},
        {&SceneRead06::_shaduqTanganKiri,   "SceneRead06/ShaduqTanganKiri.png",   {620, 256}, {1, 0}},
        {&SceneRead06::_tsamudHijauBadan,   "SceneRead06/TsamudHijauBadan.png",   {255, 337}},
        {&SceneRead06::_tsamudHijauKepala,  "SceneRead06/TsamudHijauKepala.png",  {255, 382}, {0.5f, 0}},
        {&SceneRead06::_tsamudHijauTangan,  "SceneRead06/TsamudHijauTangan.png",  {255, 371}},
        {&SceneRead06::_tsamudMerahBadan,   "SceneRead06/TsamudMerahBadan.png",   {157, 332}},
        {&SceneRead06::_tsamudMerahKepala,  "SceneRead06/TsamudMerahKepala.png",  {140, 374}, {0.5f, 0}},
        {&SceneRead06::_tsamudPinkBadan,    "SceneRead06/TsamudPinkBadan.png",    {370, 336}},
        {&SceneRead06::_tsamudPinkKepala,   "SceneRead06/TsamudPinkKepala.png",   {376, 374}, {0.5f, 0}},
        {&SceneRead06::_vas,                "SceneRead06/Vas.png",                {980, 361}},
        {&SceneRead06::_buku2,              "SceneRead06/Buku2.png",              {67, 84}},
        {&SceneRead06::_buku1,              "SceneRead06/Buku1.png",              {60, 113}},
        {&SceneRead06::_hiasanWadah,        "SceneRead06/HiasanWadah.png",        {972, 100}},
        {&SceneRead06::_hiasanTutup,        "SceneRead06/HiasanTutup.png",        {973, 127}},
        {&SceneRead06::_partikelClingCling, "SceneRead06/PartikelClingCling.png", {609, 435}},
        // clang-format on
    };
    // Row numbers are the tap numbers, from 0 for the mirror to 8 for Musadda. The mirror's region
    // spans y 479 to 649, down from its hanging point at 648, and the men's regions end at 472 or
    // lower, so they stay clear of it.
    static const TapRegion taps[] = {
        {{147, 479, 100, 170}, &SceneRead06::playAnimCermin},  // the mirror
        {{3, 33, 120, 120}, &SceneRead06::playAnimBuku},       // the books
        {{934, 310, 100, 100}, &SceneRead06::playAnimGuci},    // the vase, past the right edge
        {{921, 58, 100, 100}, &SceneRead06::playAnimMangkuk},  // the ornamental bowl
        {{95, 271, 100, 200}, &SceneRead06::playAnimBapak1},   // the man in red
        {{203, 272, 100, 200}, &SceneRead06::playAnimBapak2},  // the man in green
        {{314, 270, 100, 200}, &SceneRead06::playAnimBapak3},  // the man in pink
        {{450, 143, 200, 400}, &SceneRead06::playAnimCewek},   // the widow
        {{684, 141, 250, 400}, &SceneRead06::playAnimCowok},   // the young man Musadda
    };
    // Each story line has its voice and its delay at the same position, so a line added or removed
    // needs the same change in all three lists.
    static const Content page{
        .sprites = sprites,
        .creationOrder = {},
        .taps = taps,
        .ringStart = 0,
        .lines = {"Diantara orang-orang yang membenci Rore Qelum,",
                  "ada satu janda kaya dan cantik bernama Shaduq bin Imahya.",
                  "Ia mempengaruhi beberapa pemuda untuk membunuh unta Rore Qelum.",
                  "Maka berangkatlah Musadda bin Muharrij dan Gudar dengan tujuh kawan."},
        .voices = {"sfx/vid06a", "sfx/vid06b", "sfx/vid06c", "sfx/vid06d"},
        .delays = {3, 6, 5, 7},
        .music = "sfx/Shared/BS5",
        .previous = SceneRead05::scene,
        .next = SceneRead07::scene,
    };
    return page;
}

void SceneRead06::playAnimCermin() {
    // The mirror's only sound comes as its swing starts.
    startTap(0, nullptr);
    // The swing goes 0, 30, -30, 30, -30, 30, 0 degrees. The first and last turns cover half the
    // angle in half the time, which keeps the speed at 120 degrees per second throughout. The
    // whole chain takes 0.25 + 4 x 0.5 + 0.25 = 2.5 s.
    _cermin->runAction(Sequence::create({
        Call::create(this, &SceneRead06::vcermin),
        RotateBy::create(0.25, 30),
        turns(0.5, {-60, 60, -60, 60}),
        RotateBy::create(0.25, -30),
        Call::create(this, &SceneRead06::bCerminFinish),
    }));
}

void SceneRead06::playAnimBuku() {
    startTap(1, "sfx/Shared/Scene1Naik");
    // Ready again at 1 s, while the upper book is still in the air until 1.5 s.
    _buku2->runAction(Sequence::create({
        jump(1, 100, 1),
        Call::create(this, &SceneRead06::vjatuhbuku),
        Call::create(this, &SceneRead06::bBukuFinish),
    }));
    // Same height as the lower book but half a second longer, so the thud is heard twice, at 1 s
    // and at 1.5 s.
    _buku1->runAction(Sequence::create({jump(1.5, 100, 1), Call::create(this, &SceneRead06::vjatuhbuku)}));
}

// Four steps of 0.5 s, 2 s in all. The vase rises from y 361 to 461, grows to 1.5 there, comes
// down still enlarged and only then shrinks back with a bounce. Its second sound plays at the top
// of the rise, not on landing.
void SceneRead06::playAnimGuci() {
    startTap(2, "sfx/Shared/Scene1Naik");
    _vas->runAction(Sequence::create({
        MoveBy::create(0.5, {0, 100}),
        Call::create(this, &SceneRead06::vjatuhvas),
        ScaleTo::create(0.5, 1.5f),
        MoveBy::create(0.5, {0, -100}),
        bounced(ScaleTo::create(0.5, 1.0f)),
        Call::create(this, &SceneRead06::bGuciFinish),
    }));
}

void SceneRead06::playAnimMangkuk() {
    startTap(3, "sfx/Shared/Scene1Naik");
    // The lid rises for 0.5 s, rattles between 20 and -20 degrees for 0.1 + 4 x 0.2 + 0.1 = 1 s,
    // and falls for 0.5 s, ending the tap at 2 s. The last turn of -20 levels it before it drops,
    // and the plate sound starts together with the fall.
    _hiasanTutup->runAction(Sequence::create({
        MoveBy::create(0.5, {0, 100}),
        RotateBy::create(0.1, 20),
        turns(0.2, {-40, 40, -40, 40}),
        RotateBy::create(0.1, -20),
        Call::create(this, &SceneRead06::vjatuhpiring),
        bounced(MoveBy::create(0.5, {0, -100})),
        Call::create(this, &SceneRead06::bMangkukFinish),
    }));
    // The bowl makes one hop of 1 s and is at rest again before the lid starts to fall at 1.5 s.
    _hiasanWadah->runAction(jump(1, 50, 1));
}

// The negative height makes the head dip by 5 points instead of hopping, three times in 1 s.
void SceneRead06::playAnimBapak1() {
    startTap(4, "sfx/Shared/Scene6Sinis1");
    _tsamudMerahKepala->runAction(Sequence::create({jump(1, -5, 3), Call::create(this, &SceneRead06::bBapak1Finish)}));
}

// Head, body and hand are separate sprites, so all three get the same 0.5 s hop to move as one
// figure. The head alone goes on with the dips, which makes its chain the longest at 1.5 s, and it
// ends the tap.
void SceneRead06::playAnimBapak2() {
    startTap(5, "sfx/Shared/Scene6Sinis2");
    _tsamudHijauKepala->runAction(
        Sequence::create({jump(0.5, 30, 1), jump(1, -5, 3), Call::create(this, &SceneRead06::bBapak2Finish)}));
    _tsamudHijauBadan->runAction(jump(0.5, 30, 1));
    _tsamudHijauTangan->runAction(jump(0.5, 30, 1));
}

void SceneRead06::playAnimBapak3() {
    startTap(6, "sfx/Shared/Scene6Sinis3");
    _tsamudPinkKepala->runAction(Sequence::create({jump(1, -5, 3), Call::create(this, &SceneRead06::bBapak3Finish)}));
}

// Hair and head both take 3 s: six turns of 0.5 s against 0.5 + 2 + 0.5. The hair carries the
// finishing call, and the hands and the sparkle are done earlier.
void SceneRead06::playAnimCewek() {
    startTap(7, "sfx/Shared/Scene6Ibu");
    _shaduqRambut->runAction(
        Sequence::create({turns(0.5, {-10, 10, -10, 10, -10, 10}), Call::create(this, &SceneRead06::bCewekFinish)}));
    _shaduqKepala->runAction(
        Sequence::create({RotateBy::create(0.5, -10), Wait::create(2), RotateBy::create(0.5, 10)}));
    // The hands wait until the head has tilted, then shake for 6 x 0.1 = 0.6 s. Their signs are
    // opposite, so they mirror each other.
    _shaduqTanganKiri->runAction(Sequence::create({Wait::create(0.5), turns(0.1, {20, -20, 20, -20, 20, -20})}));
    _shaduqTanganKanan->runAction(Sequence::create({Wait::create(0.5), turns(0.1, {-20, 20, -20, 20, -20, 20})}));
    // Five pulses of two steps are gathered in a list, ten actions of 0.2 s or 2 s in all. Each
    // pulse ends at scale 1, so the sparkle is left at its normal size.
    std::vector<engine::TimedAction*> pulses;
    for (int i = 0; i < 5; ++i) {
        pulses.push_back(ScaleTo::create(0.2, 1.5f));
        pulses.push_back(ScaleTo::create(0.2, 1.0f));
    }
    _partikelClingCling->runAction(Sequence::create(pulses));
}

// Head and right hand turn in opposite directions with the same timing, 0.5 s out, 1 s held and
// 0.5 s back, so either could end the tap at 2 s; the head does.
void SceneRead06::playAnimCowok() {
    startTap(8, "sfx/Shared/Scene1BapakTertawa2");
    _musaddaKepala->runAction(Sequence::create({
        RotateBy::create(0.5, -20),
        Wait::create(1),
        RotateBy::create(0.5, 20),
        Call::create(this, &SceneRead06::bCowokFinish),
    }));
    _musaddaTanganKanan->runAction(
        Sequence::create({RotateBy::create(0.5, 10), Wait::create(1), RotateBy::create(0.5, -10)}));
}

// Each number repeats the one its handler passed to startTap(). A different number here would
// close another tap and leave its own open.
void SceneRead06::bCerminFinish() { finishTap(0); }
void SceneRead06::bBukuFinish() { finishTap(1); }
void SceneRead06::bGuciFinish() { finishTap(2); }
void SceneRead06::bMangkukFinish() { finishTap(3); }
void SceneRead06::bBapak1Finish() { finishTap(4); }
void SceneRead06::bBapak2Finish() { finishTap(5); }
void SceneRead06::bBapak3Finish() { finishTap(6); }
void SceneRead06::bCewekFinish() { finishTap(7); }
void SceneRead06::bCowokFinish() { finishTap(8); }

// Wrapped as methods without arguments so that a chain can call them between two steps; startTap()
// covers only a sound at the very beginning.
void SceneRead06::vcermin() { playSound("sfx/Shared/Scene6Cermin"); }
void SceneRead06::vjatuhbuku() { playSound("sfx/Shared/Scene1Jatuh"); }
void SceneRead06::vjatuhvas() { playSound("sfx/Shared/Poing2"); }
void SceneRead06::vjatuhpiring() { playSound("sfx/Shared/Scene6Piring"); }
