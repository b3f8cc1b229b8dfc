/*
 * Describes one story page as static tables and adds an animation for each place that can be
 * tapped; StoryPage gets the tables through content(). A playAnim method passes its number to
 * startTap and starts actions on one or more sprites; one of these ends in a Finish method that
 * gives the same number to finishTap. The moves and turns are relative and add up to zero for each
 * sprite, so that repeated taps do not shift or tilt it.
 */
#include "story/SceneRead01.h"

#include "shell/SceneMenu.h"
#include "story/SceneRead02.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

using engine::Call;
using engine::MoveBy;
using engine::RotateBy;
using engine::Sequence;
using engine::Together;
using engine::Wait;

engine::Scene* SceneRead01::scene() { return sceneOf<SceneRead01>(); }

// The tables are static because the page is returned by reference: they are built on the first
// call and shared by every SceneRead01. They hold pointers to members, not sprites, so they suit
// each new scene.
const StoryPage::Content& SceneRead01::content() const {
    // The anchor is the point of the picture that lies at the position and that turns pivot on:
    // {0.5, 0} is the middle of the lower edge, {1, 1} the top right corner. Changing one without
    // the position shifts the sprite.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                             picture                                 position    anchor
        {&SceneRead01::_background,           "SceneRead01/Background.jpg",           {512, 384}},
        {&SceneRead01::_pohon2,               "SceneRead01/Pohon2.png",               {878, 421}},
        {&SceneRead01::_pohon1,               "SceneRead01/Pohon1.png",               {169, 420}},
        {&SceneRead01::_foreground,           "SceneRead01/Foreground.png",           {512, 146}},
        {&SceneRead01::_buahKelapa,           "SceneRead01/BuahKelapa.png",           {165, 332}},
        {&SceneRead01::_buahSemangka,         "SceneRead01/BuahSemangka.png",         {118, 330}},
        {&SceneRead01::_gerobakBuah,          "SceneRead01/GerobakBuah.png",          {132, 239}},
        {&SceneRead01::_pedagang1Tubuh,       "SceneRead01/Pedagang1Tubuh.png",       {328, 267}},
        {&SceneRead01::_pedagang1Kepala,      "SceneRead01/Pedagang1Kepala.png",      {202, 349}, {0, 0}},
        {&SceneRead01::_pedagang1Tangan,      "SceneRead01/Pedagang1Tangan.png",      {331, 321}},
        {&SceneRead01::_pedagang2Tubuh,       "SceneRead01/Pedagang2Tubuh.png",       {542, 280}},
        {&SceneRead01::_pedagang2Kepala,      "SceneRead01/Pedagang2Kepala.png",      {529, 357}, {0.5f, 0}},
        {&SceneRead01::_pedagang2TanganKanan, "SceneRead01/Pedagang2TanganKanan.png", {491, 287}, {1, 0}},
        {&SceneRead01::_pedagang2TanganKiri,  "SceneRead01/Pedagang2TanganKiri.png",  {581, 304}, {0, 0}},
        {&SceneRead01::_pedagang3Tubuh,       "SceneRead01/Pedagang3Tubuh.png",       {779, 250}},
        {&SceneRead01::_pedagang3TanganKanan, "SceneRead01/Pedagang3TanganKanan.png", {731, 215}, {1, 0}},
        {&SceneRead01::_pedagang3Kepala,      "SceneRead01/Pedagang3Kepala.png",      {837, 275}, {1, 0}},
        {&SceneRead01::_pedagang3TanganKiri,  "SceneRead01/Pedagang3TanganKiri.png",  {849, 339}, {1, 1}},
        {&SceneRead01::_ayamEkor,             "SceneRead01/AyamEkor.png",             {987, 212}, {0, 0}},
        {&SceneRead01::_ayamWadah,            "SceneRead01/AyamWadah.png",            {943, 223}},
        {&SceneRead01::_ayamKepala,           "SceneRead01/AyamKepala.png",           {958, 214}, {1, 0}},
        // clang-format on
    };
    // Boxes are left, bottom, width, height: the first covers x 40 to 240 and y 391 to 591. Some
    // overlap, as the left tree's and merchant 1's do from x 217 to 240. Counted from 0, the rows
    // match the numbers given to startTap and finishTap; keep them in step when a row moves.
    static const TapRegion taps[] = {
        {{40, 391, 200, 200}, &SceneRead01::playAnimPohon1},   // left tree
        {{792, 400, 200, 200}, &SceneRead01::playAnimPohon2},  // right tree
        {{38, 174, 200, 200}, &SceneRead01::playAnimBuah},     // fruit cart
        {{217, 167, 200, 400}, &SceneRead01::playAnimBapak1},  // merchant 1
        {{436, 159, 200, 400}, &SceneRead01::playAnimBapak2},  // merchant 2
        {{645, 158, 200, 300}, &SceneRead01::playAnimBapak3},  // merchant 3
        {{869, 157, 150, 150}, &SceneRead01::playAnimAyam},    // chicken
    };
    // Lines, voices and delays have four entries each in the same order, so a new line needs one
    // in all three. previous and next name functions, so no neighbouring scene is built here; page
    // 1 leads back to the menu.
    static const Content page{
        .sprites = sprites,
        .creationOrder = {},
        .taps = taps,
        .ringStart = 0,
        .lines = {"Kaum Tsamud adalah keturunan dari para pengikut Nabi Hud.",
                  "Sama seperti leluhurnya, mereka memiliki tubuh yang kuat, tinggi, dan tegap.",
                  "Mereka juga dikenal pandai dalam bercocok tanam, beternak, dan memahat batu gunung.",
                  "Hal ini membuat kaum Tsamud hidup makmur dan serba berkecukupan."},
        .voices = {"sfx/vid01a", "sfx/vid01b", "sfx/vid01c", "sfx/vid01d"},
        .delays = {4, 6, 6, 5},
        .music = "sfx/Shared/BS1",
        .previous = SceneMenu::scene,
        .next = SceneRead02::scene,
    };
    return page;
}

void SceneRead01::playAnimPohon1() {
    startTap(0, "sfx/Shared/Cling1");
    _pohon1->runAction(Sequence::create({jump(1, 20, 3), Call::create(this, &SceneRead01::bPohon1Finish)}));
}

void SceneRead01::playAnimPohon2() {
    startTap(1, "sfx/Shared/Cling1");
    _pohon2->runAction(Sequence::create({jump(1, 20, 3), Call::create(this, &SceneRead01::bPohon2Finish)}));
}

// The finish hangs on _buahKelapa, whose 1.5 s jump is the longest action here. _buahSemangka
// lands at 1 s, and each plays its own landing sound.
void SceneRead01::playAnimBuah() {
    startTap(2, "sfx/Shared/Cling2");
    _buahKelapa->runAction(Sequence::create({
        jump(1.5, 40, 2),
        Call::create(this, &SceneRead01::vjatuh),
        Call::create(this, &SceneRead01::bBuahFinish),
    }));
    _buahSemangka->runAction(Sequence::create({jump(1, 50, 2), Call::create(this, &SceneRead01::vjatuh)}));
    // Swings to 10, -10, 10, -10, 10 and back to 0 within 1 s. The first and last turns are half
    // as wide and half as long, which keeps the speed even.
    _gerobakBuah->runAction(Sequence::create({
        RotateBy::create(0.1, 10),
        RotateBy::create(0.2, -20),
        RotateBy::create(0.2, 20),
        RotateBy::create(0.2, -20),
        RotateBy::create(0.2, 20),
        RotateBy::create(0.1, -10),
    }));
}

// Head and hand both sink by 10 in 0.5 s, stay down for 1 s and rise in 0.5 s; change the times of
// both together, or they drift apart.
void SceneRead01::playAnimBapak1() {
    startTap(3, "sfx/Shared/Scene1BapakTertawa1");
    _pedagang1Kepala->runAction(Sequence::create({
        Together::create({MoveBy::create(0.5, {0, -10}), RotateBy::create(0.5, -10)}),
        jump(1, -5, 4),
        Together::create({MoveBy::create(0.5, {0, 10}), RotateBy::create(0.5, 10)}),
        Call::create(this, &SceneRead01::bBapak1Finish),
    }));
    _pedagang1Tangan->runAction(Sequence::create({
        MoveBy::create(0.5, {0, -10}),
        Wait::create(1),
        MoveBy::create(0.5, {0, 10}),
    }));
}

void SceneRead01::playAnimBapak2() {
    startTap(4, "sfx/Shared/Scene1BapakTertawa2");
    // The head carries the finish because its 2 s outlast both arms: 0.8 s for the right, 0.5 +
    // 0.8 = 1.3 s for the left.
    _pedagang2Kepala->runAction(Sequence::create({
        RotateBy::create(0.2, -10),
        Wait::create(1.6),
        RotateBy::create(0.2, 10),
        Call::create(this, &SceneRead01::bBapak2Finish),
    }));
    _pedagang2TanganKanan->runAction(turns(0.2, {-10, 10, -10, 10}));
    _pedagang2TanganKiri->runAction(Sequence::create({Wait::create(0.5), turns(0.2, {-10, 10, -10, 10})}));
}

void SceneRead01::playAnimBapak3() {
    startTap(5, "sfx/Shared/Scene1BapakTertawa3");
    _pedagang3TanganKanan->runAction(
        Sequence::create({turns(0.2, {10, -10, 10, -10}), Call::create(this, &SceneRead01::bBapak3Finish)}));
    _pedagang3Kepala->runAction(jump(1, -10, 4));
    _pedagang3TanganKiri->runAction(Sequence::create({
        RotateBy::create(0.2, 10),
        Wait::create(1.6),
        RotateBy::create(0.2, -10),
    }));
}

void SceneRead01::playAnimAyam() {
    // The chicken's sounds are steps of its tail's sequence.
    startTap(6, nullptr);
    // The three parts jump together at 2 s: the tail after 4 x 0.2 + 1.2, the head after 0.2 + 0.8
    // + 0.2 + 0.8, the basket after its plain wait. A new time in one needs the same change in the
    // others.
    _ayamEkor->runAction(Sequence::create({
        Call::create(this, &SceneRead01::vayam),
        turns(0.2, {20, -20, 20, -20}),
        Wait::create(1.2),
        jump(0.5, 50, 1),
        Call::create(this, &SceneRead01::vjatuh),
        Call::create(this, &SceneRead01::bAyamFinish),
    }));
    _ayamKepala->runAction(Sequence::create({
        RotateBy::create(0.2, -20),
        Wait::create(0.8),
        RotateBy::create(0.2, 20),
        Wait::create(0.8),
        jump(0.5, 50, 1),
    }));
    _ayamWadah->runAction(Sequence::create({Wait::create(2), jump(0.5, 50, 1)}));
}

void SceneRead01::bPohon1Finish() { finishTap(0); }
void SceneRead01::bPohon2Finish() { finishTap(1); }
void SceneRead01::bBuahFinish() { finishTap(2); }
void SceneRead01::bBapak1Finish() { finishTap(3); }
void SceneRead01::bBapak2Finish() { finishTap(4); }
void SceneRead01::bBapak3Finish() { finishTap(5); }
void SceneRead01::bAyamFinish() { finishTap(6); }

// Sounds wrapped as methods without arguments, so that a Call can play them in the middle of a
// sequence, in time with the movement.
void SceneRead01::vayam() { playSound("sfx/Shared/Scene1Ayam"); }
void SceneRead01::vjatuh() { playSound("sfx/Shared/Scene1Jatuh"); }
