/*
 * Lays out and animates a story page where a tap on the rock lets a camel appear in a burst of
 * flowers, and a tap on one of three villagers startles him. content() supplies the tables to the
 * StoryPage base; openingSteps() and beforeMenu() then bring the sprites to their resting look.
 * Each playAnim method claims its number with startTap, runs several timed actions at once, and
 * has a Call step reach finishTap with that number. Each villager has a calm and a startled head
 * in the same spot, and the animation fades between them.
 */
#include "story/SceneRead04.h"

#include "scenekit/ScenePictures.h"
#include "story/SceneRead03.h"
#include "story/SceneRead05.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Sprite.h"

using engine::Call;
using engine::FadeIn;
using engine::FadeOut;
using engine::MoveBy;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Together;
using engine::Wait;

namespace {
// The flowers' picture, loaded by its full path.
constexpr const char* kCrystal = "gfx/crystal.png";
// Equal to the camel's position in the sprite table, so the flowers open on it. The two values are
// separate: move the camel there and this one has to follow.
constexpr engine::Vec2 kCamel{342, 469};

// A startled villager's calm face: gone for the 2 s that the startled one shows.
engine::TimedAction* calmFaceHides() {
    // Its 0.5 + 2 + 0.5 = 3 s set the pace for the startled faces, which must fade in and out over
    // the same two half seconds to leave no gap.
    return Sequence::create({FadeOut::create(0.5), Wait::create(2), FadeIn::create(0.5)});
}

// The hair flies up spinning and lands where it was.
engine::TimedAction* hairFlies() {
    // Over at 2.5 s, just as the calm face starts to return. The jump has no sideways distance and
    // the spin is a full 360 degrees, so place and angle are restored.
    return Sequence::create({
        Wait::create(0.5),
        Together::create(engine::JumpBy::create(2, {0, 0}, 130, 1), RotateBy::create(2, 360)),
    });
}
}  // namespace

engine::Scene* SceneRead04::scene() { return sceneOf<SceneRead04>(); }

const StoryPage::Content& SceneRead04::content() const {
    // Drawing goes from the first row to the last, and the camel depends on it: it stands before
    // both rock halves in the table, so they hide it until they slide apart.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                           picture                               position    anchor
        {&SceneRead04::_background,         "SceneRead03/Background.jpg",         {512, 384}},
        {&SceneRead04::_unta,               "SceneRead04/Unta.png",               {342, 469}},
        {&SceneRead04::_batuGeser2,         "SceneRead04/BatuGeser2.png",         {438, 484}},
        {&SceneRead04::_batuGeser1,         "SceneRead04/BatuGeser1.png",         {288, 484}},
        {&SceneRead04::_roreQelumTangan,    "SceneRead04/RoreQelumTangan.png",    {564, 475}, {1, 1}},
        {&SceneRead04::_roreQelumBadan,     "SceneRead04/RoreQelumBadan.png",     {584, 397}},
        {&SceneRead04::_roreQelumKepala,    "SceneRead04/RoreQelumKepala.png",    {582, 449}, {0.5f, 0}},
        {&SceneRead04::_glow1,              "GlowPreviewScene.png",               {584, 397}},
        {&SceneRead04::_glow2,              "GlowPreviewScene.png",               {584, 397}},
        {&SceneRead04::_roreQelum,          "RoreQelum.png",                      {584, 397}},
        {&SceneRead04::_tsamudHijauBadan,   "SceneRead04/TsamudHijauBadan.png",   {936, 144}},
        {&SceneRead04::_tsamudHijauTangan,  "SceneRead04/TsamudHijauTangan.png",  {937, 200}, {1, 1}},
        {&SceneRead04::_tsamudHijauKepala1, "SceneRead04/TsamudHijauKepala1.png", {922, 186}, {0.5f, 0}},
        {&SceneRead04::_tsamudHijauKepala2, "SceneRead04/TsamudHijauKepala2.png", {922, 186}, {0.5f, 0}},
        {&SceneRead04::_tsamudHijauSorban,  "SceneRead04/TsamudHijauSorban.png",  {956, 246}},
        {&SceneRead04::_tsamudMerahBadan,   "SceneRead04/TsamudMerahBadan.png",   {684, 148}},
        {&SceneRead04::_tsamudMerahKepala1, "SceneRead04/TsamudMerahKepala1.png", {691, 206}, {0.5f, 0}},
        {&SceneRead04::_tsamudMerahKepala2, "SceneRead04/TsamudMerahKepala2.png", {691, 206}, {0.5f, 0}},
        {&SceneRead04::_tsamudMerahRambut,  "SceneRead04/TsamudMerahRambut.png",  {714, 271}},
        {&SceneRead04::_tsamudMerahTangan,  "SceneRead04/TsamudMerahTangan.png",  {683, 213}, {1, 1}},
        {&SceneRead04::_tsamudPinkBadan,    "SceneRead04/TsamudPinkBadan.png",    {811, 144}},
        {&SceneRead04::_tsamudPinkKepala1,  "SceneRead04/TsamudPinkKepala1.png",  {802, 191}, {0.5f, 0}},
        {&SceneRead04::_tsamudPinkKepala2,  "SceneRead04/TsamudPinkKepala2.png",  {802, 191}, {0.5f, 0}},
        {&SceneRead04::_tsamudPinkRambut,   "SceneRead04/TsamudPinkRambut.png",   {814, 254}},
        {&SceneRead04::_tsamudPinkTangan,   "SceneRead04/TsamudPinkTangan.png",   {811, 197}, {1, 1}},
        // clang-format on
    };
    // The villagers are numbered red, pink, green, which is not their order in the sprite table
    // (green, red, pink). The numbers in startTap and finishTap follow this table.
    static const TapRegion taps[] = {
        {{151, 323, 500, 300}, &SceneRead04::playAnimRore},   // the rock, the camel and the prophet
        {{623, 44, 120, 300}, &SceneRead04::playAnimBapak1},  // red villager
        {{746, 44, 120, 300}, &SceneRead04::playAnimBapak2},  // pink villager
        {{867, 44, 150, 300}, &SceneRead04::playAnimBapak3},  // green villager
    };
    // No creation order is listed, unlike on the two pages before, where some sprites are made out
    // of their drawing order.
    static const Content page{
        .sprites = sprites,
        .creationOrder = {},
        .taps = taps,
        .ringStart = 0,
        .lines = {"Kaum Tsamud memaksa Rore Qelum untuk menunjukkan sebuah mukjizat,",
                  "sebagai bukti bahwa ia benar-benar seorang utusan Tuhan.",
                  "Setelah Rore Qelum berdoa, ia diperintahkan oleh Tuhan untuk memukul sebuah batu besar di bukit.",
                  "Tiba-tiba saja, munculah seekor unta betina dari belahan batu."},
        .voices = {"sfx/vid04a", "sfx/vid04b", "sfx/vid04c", "sfx/vid04d"},
        .delays = {5, 5, 5.9, 6},
        .music = "sfx/Shared/BS3",
        .previous = SceneRead03::scene,
        .next = SceneRead05::scene,
    };
    return page;
}

void SceneRead04::openingSteps() {
    _glow1->runAction(engine::Forever::create(RotateBy::create(10, 360)));
    _glow2->runAction(engine::Forever::create(RotateBy::create(5, -360)));
    // Only the single picture of the prophet is seen and animated; these parts stay invisible.
    for (engine::Sprite* part : {_roreQelumBadan, _roreQelumKepala, _roreQelumTangan}) part->setVisible(false);
}

// Uses opacity rather than setVisible because the animations bring these faces up with FadeIn,
// which would have no visible effect on a hidden sprite.
void SceneRead04::beforeMenu() {
    for (engine::Sprite* face : {_tsamudMerahKepala2, _tsamudHijauKepala2, _tsamudPinkKepala2}) face->setOpacity(0);
}

void SceneRead04::playAnimRore() {
    startTap(0, "sfx/Shared/Allahuakhbar");
    // Four turns of 0.2 s, over at 0.8 s and so before the rock begins to move at 1 s.
    _roreQelum->runAction(turns(0.2, {20, -20, 20, -20}));
    // The rock opens from 1 to 2 s and closes from 3.5 to 4.5 s; the page is ready again once it has.
    _batuGeser1->runAction(Sequence::create({
        Wait::create(1),
        Call::create(this, &SceneRead04::vdramastis),
        MoveBy::create(1, {-200, 0}),
        Wait::create(1.5),
        MoveBy::create(1, {200, 0}),
        Call::create(this, &SceneRead04::bRoreFinish),
    }));
    // Mirrors the other half with the same times. The halves go from x = 288 to 88 and from x =
    // 438 to 638, leaving the camel at x = 342 in the open.
    _batuGeser2->runAction(Sequence::create({
        Wait::create(1),
        MoveBy::create(1, {200, 0}),
        Wait::create(1.5),
        MoveBy::create(1, {-200, 0}),
    }));
    // Starts halfway through the opening and ends at 3 s, so the camel is back in its place before
    // the rock starts closing at 3.5 s.
    _unta->runAction(Sequence::create({
        Wait::create(1.5),
        Call::create(this, &SceneRead04::punta),
        jump(1.5, 50, 2),
    }));
}

void SceneRead04::playAnimBapak1() {
    startTap(1, "sfx/Shared/Scene4BapakKaget1");
    _tsamudMerahKepala1->runAction(calmFaceHides());
    // 0.5 + 0.3 + 0.3 + 1.4 + 0.5 = 3 s, matching calmFaceHides(). When a turn is made longer, the
    // 1.4 s wait has to shrink by as much.
    _tsamudMerahKepala2->runAction(Sequence::create({
        FadeIn::create(0.5),
        RotateBy::create(0.3, -20),
        RotateBy::create(0.3, 20),
        Wait::create(1.4),
        FadeOut::create(0.5),
        Call::create(this, &SceneRead04::bBapak1Finish),
    }));
    _tsamudMerahRambut->runAction(hairFlies());
    _tsamudMerahTangan->runAction(Sequence::create({Wait::create(0.5), turns(0.3, {50, -50, 50, -50})}));
}

void SceneRead04::playAnimBapak2() {
    startTap(2, "sfx/Shared/Scene4BapakKaget2");
    _tsamudPinkKepala1->runAction(calmFaceHides());
    // Here the wait lies between the two turns, so he holds the tilt for 1.4 s; the total is still
    // 3 s.
    _tsamudPinkKepala2->runAction(Sequence::create({
        FadeIn::create(0.5),
        RotateBy::create(0.3, 30),
        Wait::create(1.4),
        RotateBy::create(0.3, -30),
        FadeOut::create(0.5),
        Call::create(this, &SceneRead04::bBapak2Finish),
    }));
    _tsamudPinkRambut->runAction(hairFlies());
    _tsamudPinkTangan->runAction(Sequence::create({Wait::create(0.5), turns(0.3, {50, -50, 50, -50})}));
}

void SceneRead04::playAnimBapak3() {
    startTap(3, "sfx/Shared/Scene4BapakKaget3");
    _tsamudHijauKepala1->runAction(calmFaceHides());
    _tsamudHijauKepala2->runAction(Sequence::create({
        FadeIn::create(0.5),
        RotateBy::create(0.3, 30),
        Wait::create(1.4),
        RotateBy::create(0.3, -30),
        FadeOut::create(0.5),
    }));
    // The turban vanishes and bounces back; he is ready again only then, at 4 s.
    _tsamudHijauSorban->runAction(Sequence::create({
        FadeOut::create(0.5),
        ScaleTo::create(0, 0.0f),
        Wait::create(2.5),
        FadeIn::create(0),
        engine::Eased::create(ScaleTo::create(1, 1.0f), engine::Easing::bounceOut()),
        Call::create(this, &SceneRead04::bBapak3Finish),
    }));
    _tsamudHijauTangan->runAction(Sequence::create({Wait::create(0.5), turns(0.3, {50, -50, 50, -50})}));
}

// Same numbers as in the startTap calls and the tap table: 0 for the rock, 1 to 3 for the
// villagers.
void SceneRead04::bRoreFinish() { finishTap(0); }
void SceneRead04::bBapak1Finish() { finishTap(1); }
void SceneRead04::bBapak2Finish() { finishTap(2); }
void SceneRead04::bBapak3Finish() { finishTap(3); }

void SceneRead04::vdramastis() { playSound("sfx/Shared/Scene4Dramastis"); }

// Runs as a step in the camel's sequence, 1.5 s after the tap.
void SceneRead04::punta() {
    engine::FlowerParticles* burst = engine::FlowerParticles::create();
    // Without an emitter only the flowers are missing; the camel's jump and the rock carry on.
    if (!burst) return;
    burst->setTexture(ScenePictures::byPath(kCrystal));
    burst->setSpeed(160);
    burst->setPosition(kCamel);
    // Emits from 1.5 to 3.5 s of the animation, stopping as the rock begins to close.
    burst->setDuration(2);
    burst->setBlendAdditive(true);
    // Each pass of the rock adds a burst: one whose flowers have all faded leaves the page, so a
    // page left open does not gather empty emitters.
    burst->setAutoRemoveOnFinish(true);
    // Added to the page and not to the camel, so kCamel is a page position and the burst stays put
    // while the camel hops.
    addChild(burst, 10);
}
