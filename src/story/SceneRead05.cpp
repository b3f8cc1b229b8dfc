/*
 * Builds page 5 from static tables and answers taps with short action chains. content() hands
 * StoryPage the sprites, tap regions, story lines and neighbouring pages, and openingSteps() sets
 * the resting look. A tap handler calls startTap() with its row number, runs its chains side by
 * side, and lets one chain end in a Finish callback that calls finishTap() with the same number.
 * That chain is never shorter than the others, so the movement is over when the tap ends. Moves
 * and turns cancel out and scales return to 1, so a later tap starts from the same picture.
 */
#include "story/SceneRead05.h"

#include "story/SceneRead04.h"
#include "story/SceneRead06.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

using engine::Call;
using engine::FadeIn;
using engine::FadeOut;
using engine::MoveBy;
using engine::Repeat;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Wait;

namespace {
// Runs the given action along a bounce-out curve: it reaches its end value early, rebounds and
// then settles there, so the final position or scale is the same as without the wrapper.
engine::TimedAction* bounced(engine::TimedAction* action) {
    return engine::Eased::create(action, engine::Easing::bounceOut());
}

// A coconut drops 300 points with a bounce, fades, goes back up unseen and fades in where it hung.
engine::TimedAction* coconutFalls() {
    // Takes 1 + 0.5 + 1 + 0.5 = 3 s. The two moves cancel out: a coconut at y 693 falls to 393 and
    // returns to 693. The fade has to end before the upward move, or the coconut would be seen
    // flying back up.
    return Sequence::create({
        bounced(MoveBy::create(1, {0, -300})),
        FadeOut::create(0.5),
        MoveBy::create(1, {0, 300}),
        FadeIn::create(0.5),
    });
}

// A villager rises 30 points, holds for 1 s and comes down again.
engine::TimedAction* bodyRises() {
    // Lasts 2 s. The heads are separate sprites with their own chains of 0.5 s up, 1 s of movement
    // and 0.5 s down, so changing a time or the 30 points here alone would part heads from bodies.
    return Sequence::create({MoveBy::create(0.5, {0, 30}), Wait::create(1), MoveBy::create(0.5, {0, -30})});
}

// An ear twitches three times, first to the given side.
engine::TimedAction* earTwitches(float angle) {
    // One round takes 0.2 + 0.2 + 0.5 = 0.9 s, so three take 2.7 s, which fits inside the 3 s tail
    // swing that ends the camel's tap. Each turn is undone by its opposite.
    return Repeat::create(
        Sequence::create({RotateBy::create(0.2, angle), RotateBy::create(0.2, -angle), Wait::create(0.5)}), 3);
}
}  // namespace

engine::Scene* SceneRead05::scene() { return sceneOf<SceneRead05>(); }

const StoryPage::Content& SceneRead05::content() const {
    // The anchor is the point a part turns around: {0.5, 0} pivots a head at the middle of its
    // lower edge, and {0, 1} swings the camel's tail from its upper left corner.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                             picture                                 position    anchor
        {&SceneRead05::_background,           "SceneRead05/Background.jpg",           {512, 500}},
        {&SceneRead05::_tsamudHijauBadan,     "SceneRead05/TsamudHijauBadan.png",     {305, 428}},
        {&SceneRead05::_tsamudHijauKepala,    "SceneRead05/TsamudHijauKepala.png",    {304, 456}, {0.5f, 0}},
        {&SceneRead05::_tsamudMerahBadan,     "SceneRead05/TsamudMerahBadan.png",     {198, 430}},
        {&SceneRead05::_tsamudMerahKepala,    "SceneRead05/TsamudMerahKepala.png",    {131, 443}, {0, 0}},
        {&SceneRead05::_tsamudPinkBadan,      "SceneRead05/TsamudPinkBadan.png",      {437, 427}},
        {&SceneRead05::_tsamudPinkKepala,     "SceneRead05/TsamudPinkKepala.png",     {435, 452}, {0.5f, 0}},
        {&SceneRead05::_foreground,           "SceneRead05/Foreground.png",           {511, 385}},
        {&SceneRead05::_apel1,                "SceneRead05/Apel1.png",                {786, 610}},
        {&SceneRead05::_apel2,                "SceneRead05/Apel2.png",                {957, 647}},
        {&SceneRead05::_jamur2,               "SceneRead05/Jamur2.png",               {122, 384}},
        {&SceneRead05::_jamur1,               "SceneRead05/Jamur1.png",               {87, 375}},
        {&SceneRead05::_jamur3,               "SceneRead05/Jamur3.png",               {976, 144}},
        {&SceneRead05::_kelapa2,              "SceneRead05/Kelapa2.png",              {56, 693}},
        {&SceneRead05::_kelapa1,              "SceneRead05/Kelapa1.png",              {35, 686}},
        {&SceneRead05::_roreQelumBadan,       "SceneRead05/RoreQelumBadan.png",       {822, 166}},
        {&SceneRead05::_roreQelumKepala,      "SceneRead05/RoreQelumKepala.png",      {834, 205}, {0.5f, 0}},
        {&SceneRead05::_roreQelumTanganKanan, "SceneRead05/RoreQelumTanganKanan.png", {786, 161}, {0, 0}},
        {&SceneRead05::_roreQelumTanganKiri,  "SceneRead05/RoreQelumTanganKiri.png",  {868, 172}, {0, 0}},
        {&SceneRead05::_glow1,                "GlowPreviewScene.png",                 {822, 166}},
        {&SceneRead05::_glow2,                "GlowPreviewScene.png",                 {822, 166}},
        {&SceneRead05::_roreQelum,            "RoreQelum.png",                        {822, 166}},
        {&SceneRead05::_tidurAnimasi,         "SceneRead05/TidurAnimasi.png",         {887, 256}},
        {&SceneRead05::_untaEkor,             "SceneRead05/UntaEkor.png",             {586, 269}, {0, 1}},
        {&SceneRead05::_untaBadan,            "SceneRead05/UntaBadan.png",            {442, 318}},
        {&SceneRead05::_untaTelingaBelakang,  "SceneRead05/UntaTelingaBelakang.png",  {233, 297}},
        {&SceneRead05::_untaTelingaDepan,     "SceneRead05/UntaTelingaDepan.png",     {292, 295}},
        {&SceneRead05::_untaKepala,           "SceneRead05/UntaKepala.png",           {248, 233}},
        {&SceneRead05::_untaKunyah,           "SceneRead05/UntaKunyah.png",           {239, 188}},
        // clang-format on
    };
    // The row order matches the numbers given to startTap() and finishTap(): the camel is row 5
    // and uses 5 in both. Keep the three in step when adding or moving a row. A region is x, y,
    // width and height, so apple 1 at {786, 610} lies near the middle of 733 to 833 by 560 to 660.
    static const TapRegion taps[] = {
        {{-4, 469, 100, 300}, &SceneRead05::playAnimKelapa},   // coconuts, past the left edge
        {{733, 560, 100, 100}, &SceneRead05::playAnimApel1},   // apple 1
        {{904, 593, 100, 100}, &SceneRead05::playAnimApel2},   // apple 2
        {{59, 329, 100, 100}, &SceneRead05::playAnimJamur1},   // mushrooms 1 and 2
        {{925, 94, 100, 100}, &SceneRead05::playAnimJamur2},   // mushroom 3
        {{152, 140, 500, 300}, &SceneRead05::playAnimUnta},    // the camel
        {{724, 98, 200, 300}, &SceneRead05::playAnimRore},     // the prophet
        {{135, 437, 100, 200}, &SceneRead05::playAnimBapak1},  // red villager
        {{250, 440, 100, 200}, &SceneRead05::playAnimBapak2},  // green villager
        {{386, 441, 100, 200}, &SceneRead05::playAnimBapak3},  // pink villager
    };
    // Static because content() returns a reference to it. Lines, voices and delays hold four
    // entries each and belong together by position. The neighbours are given as functions, not
    // called, so filling this table builds no other page, although page 6 names this one in turn.
    static const Content page{
        .sprites = sprites,
        .creationOrder = {},
        .taps = taps,
        .ringStart = 0,
        .lines = {"Unta betina itu membuktikan bahwa Rore Qelum benar-benar utusan Tuhan.",
                  "Rore Qelum berpesan kepada kaum Tsamud agar jangan menyakiti unta itu, dan",
                  "memberinya makan serta minum sampai unta itu kenyang.",
                  "Hal ini membuat para pemuka kaum Tsamud sangat marah."},
        .voices = {"sfx/vid05a", "sfx/vid05b", "sfx/vid05c", "sfx/vid05d"},
        .delays = {5, 6, 4, 4},
        .music = "sfx/Shared/BS4",
        .previous = SceneRead04::scene,
        .next = SceneRead06::scene,
    };
    return page;
}

// The sprites must exist before this runs, since it calls straight through the members. Both glows
// show the same picture at the same spot; turning in opposite directions, at 36 and 72 degrees per
// second, keeps them from looking like one.
void SceneRead05::openingSteps() {
    _glow1->runAction(engine::Forever::create(RotateBy::create(10, 360)));
    _glow2->runAction(engine::Forever::create(RotateBy::create(5, -360)));
    // No tap animation uses these four parts; playAnimRore() turns the single picture instead.
    for (engine::Sprite* part : {_roreQelumBadan, _roreQelumKepala, _roreQelumTanganKanan, _roreQelumTanganKiri})
        part->setVisible(false);
}

void SceneRead05::playAnimKelapa() {
    startTap(0, nullptr);
    _kelapa2->runAction(Sequence::create({Call::create(this, &SceneRead05::vpoing2), coconutFalls()}));
    _kelapa1->runAction(
        Sequence::create({Wait::create(0.5), coconutFalls(), Call::create(this, &SceneRead05::bKelapaFinish)}));
}

// Swells to double size in 0.5 s, then drops back with a bounce in 1 s. ScaleTo sets an absolute
// size, so the apple ends at exactly 1 whatever it started from.
void SceneRead05::playAnimApel1() {
    startTap(1, "sfx/Shared/Scene1Naik");
    _apel1->runAction(Sequence::create({
        ScaleTo::create(0.5, 2.0f),
        Call::create(this, &SceneRead05::vpoing),
        bounced(ScaleTo::create(1, 1.0f)),
        Call::create(this, &SceneRead05::bApel1Finish),
    }));
}

void SceneRead05::playAnimApel2() {
    startTap(2, "sfx/Shared/Scene1Naik");
    _apel2->runAction(Sequence::create({
        ScaleTo::create(0.5, 2.0f),
        Call::create(this, &SceneRead05::vpoing2),
        bounced(ScaleTo::create(1, 1.0f)),
        Call::create(this, &SceneRead05::bApel2Finish),
    }));
}

// Both mushrooms hop for 2 s with different heights and counts, so they move out of step yet stop
// together.
void SceneRead05::playAnimJamur1() {
    startTap(3, "sfx/Shared/Poing1");
    _jamur1->runAction(Sequence::create({jump(2, 60, 4), Call::create(this, &SceneRead05::bJamur1Finish)}));
    _jamur2->runAction(jump(2, 80, 3));
}

// Acts on _jamur3, as one tap on row 3 already moves the other two. It shrinks to nothing while
// hopping, stays gone for 1 s and pops back with a sound at 2 s, ending at 3 s.
void SceneRead05::playAnimJamur2() {
    startTap(4, nullptr);
    _jamur3->runAction(Sequence::create({
        engine::Together::create(jump(1, 50, 3), ScaleTo::create(1, 0.0f)),
        Wait::create(1),
        Call::create(this, &SceneRead05::vpoing2),
        bounced(ScaleTo::create(1, 1.0f)),
        Call::create(this, &SceneRead05::bJamur2Finish),
    }));
    // A second chain on the same sprite, running beside the first, only for sound: at 0, 0.3 and
    // 0.6 s, close to the three hops made in 1 s.
    _jamur3->runAction(Sequence::create({
        Call::create(this, &SceneRead05::vpoing),
        Wait::create(0.3),
        Call::create(this, &SceneRead05::vpoing),
        Wait::create(0.3),
        Call::create(this, &SceneRead05::vpoing),
    }));
}

void SceneRead05::playAnimUnta() {
    startTap(5, "sfx/Shared/Scene5Unta");
    // Six turns of 0.5 s make 3 s, the longest chain here, so the tail ends the tap. Head and
    // chewing take 2 s.
    _untaEkor->runAction(
        Sequence::create({turns(0.5, {-20, 20, -20, 20, -20, 20}), Call::create(this, &SceneRead05::bUntaFinish)}));
    // Opposite signs make the ears twitch in mirrored directions.
    _untaTelingaBelakang->runAction(earTwitches(-20));
    _untaTelingaDepan->runAction(earTwitches(20));
    _untaKepala->runAction(Sequence::create({RotateBy::create(1, 20), RotateBy::create(1, -20)}));
    _untaKunyah->runAction(Sequence::create({ScaleTo::create(1, 0.5f), ScaleTo::create(1, 1.0f)}));
}

// The picture sways for 4 x 0.5 = 2 s, while the sleep picture vanishes, waits and grows back in
// 0.5 + 1 + 1 = 2.5 s and so ends the tap.
void SceneRead05::playAnimRore() {
    startTap(6, "sfx/Shared/Scene5Rore");
    _roreQelum->runAction(turns(0.5, {20, -20, 20, -20}));
    _tidurAnimasi->runAction(Sequence::create({
        ScaleTo::create(0.5, 0.0f),
        Wait::create(1),
        ScaleTo::create(1, 1.0f),
        Call::create(this, &SceneRead05::bRoreFinish),
    }));
}

void SceneRead05::playAnimBapak1() {
    startTap(7, "sfx/Shared/Scene2Bapak2");
    _tsamudMerahBadan->runAction(Sequence::create({bodyRises(), Call::create(this, &SceneRead05::bBapak1Finish)}));
    // Four turns of 0.25 s fill exactly the 1 s for which the body is held up, so head and body
    // come down together.
    _tsamudMerahKepala->runAction(Sequence::create(
        {MoveBy::create(0.5, {0, 30}), turns(0.25, {10, -10, 10, -10}), MoveBy::create(0.5, {0, -30})}));
}

void SceneRead05::playAnimBapak2() {
    startTap(8, "sfx/Shared/Scene2Bapak3");
    _tsamudHijauBadan->runAction(Sequence::create({bodyRises(), Call::create(this, &SceneRead05::bBapak2Finish)}));
    // Here a 1 s jump with a negative height, a dip instead of a hop, fills the pause in place of
    // the turns.
    _tsamudHijauKepala->runAction(
        Sequence::create({MoveBy::create(0.5, {0, 30}), jump(1, -10, 2), MoveBy::create(0.5, {0, -30})}));
}

void SceneRead05::playAnimBapak3() {
    startTap(9, "sfx/Shared/Scene2Bapak4");
    _tsamudPinkBadan->runAction(Sequence::create({bodyRises(), Call::create(this, &SceneRead05::bBapak3Finish)}));
    _tsamudPinkKepala->runAction(Sequence::create(
        {MoveBy::create(0.5, {0, 30}), turns(0.25, {10, -10, 10, -10}), MoveBy::create(0.5, {0, -30})}));
}

// These take no arguments so that Call::create() can point at them; the tap number is therefore
// fixed in each body and has to equal the one in the matching handler.
void SceneRead05::bKelapaFinish() { finishTap(0); }
void SceneRead05::bApel1Finish() { finishTap(1); }
void SceneRead05::bApel2Finish() { finishTap(2); }
void SceneRead05::bJamur1Finish() { finishTap(3); }
void SceneRead05::bJamur2Finish() { finishTap(4); }
void SceneRead05::bUntaFinish() { finishTap(5); }
void SceneRead05::bRoreFinish() { finishTap(6); }
void SceneRead05::bBapak1Finish() { finishTap(7); }
void SceneRead05::bBapak2Finish() { finishTap(8); }
void SceneRead05::bBapak3Finish() { finishTap(9); }

void SceneRead05::vpoing() { playSound("sfx/Shared/Poing1"); }
void SceneRead05::vpoing2() { playSound("sfx/Shared/Poing2"); }
