/*
 * Supplies the data for one story page, its eleven tap animations and the motion that runs from
 * the start. content() gives the StoryPage base the picture rows, the tap regions and the
 * narration, while openingSteps() sets the glows turning and hides four parts. A tap runs one
 * playAnim method, which calls startTap with its row number and starts actions on one or more
 * sprites. The sequence that ends last, or level with the others, calls a Finish method, and that
 * passes the same number to finishTap. Small helpers build the motions that several sprites must
 * share.
 */
#include "story/SceneRead08.h"

#include "story/SceneRead07.h"
#include "story/SceneRead09.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

using engine::Call;
using engine::Eased;
using engine::Easing;
using engine::FadeIn;
using engine::FadeOut;
using engine::MoveBy;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Wait;

namespace {

// Both window eyes are cut from this sheet: two 35 x 24 frames side by side.
constexpr const char* kEyeSheet = "gfx/SceneRead08/MataAnimasiJendela.png";
// This frame is both the picture the eyes are built with and the last one of each blink.
constexpr engine::Rect kEyeOpen{0, 0, 35, 24};
// Starts at x 35, right where the open frame ends; a sheet with another frame width needs both
// rectangles changed.
constexpr engine::Rect kEyeShut{35, 0, 35, 24};
// Kept apart from the look below because playAnimRore also needs the bare number to end its pulse
// at the build scale.
constexpr float kGlowScale = 0.75f;
constexpr StoryPage::Look kGlow{.scale = kGlowScale};

// Four quick shakes of palm 1 that its coconuts share.
engine::TimedAction* shakes() {
    // The offsets cancel out in pairs, so after 0.8 s the coconut is back at its own x before it
    // falls. Times and offsets must match the palm's moves in playAnimKelapa1, or the coconuts
    // would come loose from the tree.
    return Sequence::create({
        MoveBy::create(0.2, {20, 0}),
        MoveBy::create(0.2, {-20, 0}),
        MoveBy::create(0.2, {20, 0}),
        MoveBy::create(0.2, {-20, 0}),
    });
}

// A coconut falls 300 points with a bounce, fades away, rises unseen to its place and fades in.
engine::TimedAction* fall() {
    // The order matters: the fade out comes before the rise, so nobody sees the coconut float back
    // up. One coconut goes from y 507 to 207 and back to 507. The whole takes 1 + 0.5 + 1 + 0.5 =
    // 3 s and leaves the sprite visible, ready for another tap.
    return Sequence::create({
        Eased::create(MoveBy::create(1, {0, -300}), Easing::bounceOut()),
        FadeOut::create(0.5),
        MoveBy::create(1, {0, 300}),
        FadeIn::create(0.5),
    });
}

// The child's parts step 30 points to the right and back together, whatever they do meanwhile.
engine::TimedAction* childStep(engine::TimedAction* middle) {
    // Lasts 1 s plus the middle. The parts stay together only while all middles are equally long;
    // here each one takes 1 s.
    return Sequence::create({MoveBy::create(0.5, {30, 0}), middle, MoveBy::create(0.5, {-30, 0})});
}

}  // namespace

engine::Scene* SceneRead08::scene() { return sceneOf<SceneRead08>(); }

// The tables are static, like the page that is returned by reference, so they are built once and
// shared by all instances.
const StoryPage::Content& SceneRead08::content() const {
    // Later rows are drawn over earlier ones: palm 1 stands behind the foreground, and the
    // prophet's picture lies in front of its two glows at the same position. The glow rows spell
    // out kCentre only to reach the look column after it. The eyes name a frame of the shared
    // sheet instead of a picture of their own.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                                  picture                                      position    anchor   look
        {&SceneRead08::_background,                "SceneRead08/Background.jpg",                {512, 384}},
        {&SceneRead08::_pohonKelapa1,              "SceneRead08/PohonKelapa1.png",              {600, 459}},
        {&SceneRead08::_foreground,                "SceneRead08/Foreground.png",                {512, 368}},
        {&SceneRead08::_pohonKelapa2,              "SceneRead08/PohonKelapa2.png",              {905, 393}},
        {&SceneRead08::_ibuBadan,                  "SceneRead08/IbuBadan.png",                  {122, 213}},
        {&SceneRead08::_ibuBahuKanan,              "SceneRead08/IbuBahuKanan.png",              {118, 231}},
        {&SceneRead08::_ibuKepala,                 "SceneRead08/IbuKepala.png",                 {114, 245}, {0.5f, 0}},
        {&SceneRead08::_ibuTanganKanan,            "SceneRead08/IbuTanganKanan.png",            {122, 212}, {0, 0}},
        {&SceneRead08::_ibuTanganKiri,             "SceneRead08/IbuTanganKiri.png",             {147, 221}, {0, 0}},
        {&SceneRead08::_anakBadan,                 "SceneRead08/AnakBadan.png",                 {59, 201}},
        {&SceneRead08::_anakKepala,                "SceneRead08/AnakKepala.png",                {51, 271}},
        {&SceneRead08::_anakTanganKanan,           "SceneRead08/AnakTanganKanan.png",           {26, 197},  {0, 0}},
        {&SceneRead08::_anakTanganKiri,            "SceneRead08/AnakTanganKiri.png",            {95, 197},  {1, 0}},
        {&SceneRead08::_ember,                     "SceneRead08/Ember.png",                     {262, 173}},
        {&SceneRead08::_kelapa2,                   "SceneRead08/Kelapa2.png",                   {612, 507}},
        {&SceneRead08::_kelapa1,                   "SceneRead08/Kelapa1.png",                   {591, 508}},
        {&SceneRead08::_roreQelumBadan,            "SceneRead08/RoreQelumBadan.png",            {595, 216}},
        {&SceneRead08::_roreQelumBahu,             "SceneRead08/RoreQelumBahu.png",             {610, 244}},
        {&SceneRead08::_roreQelumKepala,           "SceneRead08/RoreQelumKepala.png",           {539, 246}, {0, 0}},
        {&SceneRead08::_roreQelumTangan,           "SceneRead08/RoreQelumTangan.png",           {623, 221}, {0, 0}},
        {&SceneRead08::_glow1,                     "GlowPreviewScene.png",                      {595, 300}, kCentre, kGlow},
        {&SceneRead08::_glow2,                     "GlowPreviewScene.png",                      {595, 300}, kCentre, kGlow},
        {&SceneRead08::_roreQelum,                 "RoreQelum.png",                             {595, 300}, kCentre, kGlow},
        {&SceneRead08::_tsamudHijauBadan,          "SceneRead08/TsamudHijauBadan.png",          {862, 212}},
        {&SceneRead08::_tsamudHijauKepala,         "SceneRead08/TsamudHijauKepala.png",         {857, 261}, {0.5f, 0}},
        {&SceneRead08::_tsamudHijauTangan,         "SceneRead08/TsamudHijauTangan.png",         {852, 241}},
        {&SceneRead08::_tsamudMerahTanganTelunjuk, "SceneRead08/TsamudMerahTanganTelunjuk.png", {720, 280}, {1, 1}},
        {&SceneRead08::_tsamudMerahTanganKanan,    "SceneRead08/TsamudMerahTanganKanan.png",    {739, 258}},
        {&SceneRead08::_tsamudMerahBadan,          "SceneRead08/TsamudMerahBadan.png",          {753, 221}},
        {&SceneRead08::_tsamudMerahKepala,         "SceneRead08/TsamudMerahKepala.png",         {761, 261}, {0.5f, 0}},
        {&SceneRead08::_tsamudMerahTanganKiri,     "SceneRead08/TsamudMerahTanganKiri.png",     {766, 273}, {0, 1}},
        {&SceneRead08::_tsamudPinkTanganKanan,     "SceneRead08/TsamudPinkTanganKanan.png",     {958, 288}, {1, 1}},
        {&SceneRead08::_tsamudPinkBadan,           "SceneRead08/TsamudPinkBadan.png",           {964, 230}},
        {&SceneRead08::_tsamudPinkKepala,          "SceneRead08/TsamudPinkKepala.png",          {967, 279}, {0.5f, 0}},
        {&SceneRead08::_tsamudPinkTanganKiri,      "SceneRead08/TsamudPinkTanganKiri.png",      {975, 287}, {0, 1}},
        {&SceneRead08::_mata1,                     SheetFrame{kEyeSheet, kEyeOpen},             {279, 607}},
        {&SceneRead08::_mata2,                     SheetFrame{kEyeSheet, kEyeOpen},             {433, 574}},
        // clang-format on
    };
    // The row number, from zero, is what the methods hand to startTap and finishTap: the first
    // window eyes are 0 and the bucket is 10. A row put in the middle shifts all numbers after it.
    // The coconuts have no region of their own, and palm 1's region stays where it is while they
    // fall.
    static const TapRegion taps[] = {
        {{228, 550, 100, 100}, &SceneRead08::playAnimMata1},    // first window eyes
        {{382, 548, 100, 100}, &SceneRead08::playAnimMata2},    // second window eyes
        {{500, 440, 250, 200}, &SceneRead08::playAnimKelapa1},  // palm 1 and its coconuts
        // Reaches past the frame's right edge; tested unchanged.
        {{827, 367, 200, 200}, &SceneRead08::playAnimKelapa2},  // palm 2
        {{83, 156, 80, 200}, &SceneRead08::playAnimIbu},        // the mother
        {{8, 167, 80, 150}, &SceneRead08::playAnimAnak},        // the child
        {{518, 148, 150, 250}, &SceneRead08::playAnimRore},     // the prophet
        {{701, 173, 100, 200}, &SceneRead08::playAnimBapak1},   // the red villager
        {{812, 169, 100, 200}, &SceneRead08::playAnimBapak2},   // the green villager
        {{917, 166, 100, 200}, &SceneRead08::playAnimBapak3},   // the pink villager
        {{213, 125, 100, 100}, &SceneRead08::playAnimEmber},    // the bucket
    };
    // Lines, voices and delays match by position, four of each. The neighbouring pages are given
    // as functions, so neither is built until its function is called.
    static const Content page{
        .sprites = sprites,
        .creationOrder = {},
        .taps = taps,
        .ringStart = 0,
        .lines = {"Kaum Tsamud dipimpin para pemuka mereka mendatangi Rore Qelum.",
                  "Mereka menagih datangnya azab Allah karena unta itu telah dibunuhnya.",
                  "Karena hukuman itu tak kunjung datang, kemarahan mereka bertambah,",
                  "dan menghina Rore Qelum sebagai pendusta yang hanya pandai menakut-nakuti kaum dengan azab."},
        .voices = {"sfx/vid08a", "sfx/vid08b", "sfx/vid08c", "sfx/vid08d"},
        .delays = {5, 5, 5, 7},
        .music = "sfx/Shared/BS3",
        .previous = SceneRead07::scene,
        .next = SceneRead09::scene,
    };
    return page;
}

void SceneRead08::openingSteps() {
    // The glows turn in opposite directions at different speeds, one round in 10 s and one in 5 s.
    // Full turns that repeat for ever join without a jump. The sprites must exist by the time this
    // method runs.
    _glow1->runAction(engine::Forever::create(RotateBy::create(10, 360)));
    _glow2->runAction(engine::Forever::create(RotateBy::create(5, -360)));
    // Only the prophet's single picture is seen on this page.
    _roreQelumBadan->setVisible(false);
    // The hidden parts keep their rows in the picture table. Dropping such a row means dropping
    // its line here too, since the pointer is used without a test.
    _roreQelumBahu->setVisible(false);
    _roreQelumKepala->setVisible(false);
    _roreQelumTangan->setVisible(false);
}

engine::TimedAction* SceneRead08::blink() const {
    // Shut comes before open, so each of the three rounds, and thus the whole blink, ends with the
    // eyes open as they were built.
    return engine::Repeat::create(sheetFrames(kEyeSheet, {kEyeShut, kEyeOpen}, 0.2f), 3);
}

void SceneRead08::playAnimMata1() {
    startTap(0, "sfx/Shared/Cling2");
    // Two actions run on the same sprite at once. They do not disturb each other, as this one
    // changes the picture and the next one the position.
    _mata1->runAction(blink());
    // The eyes dip three times in 1 s. The wait then puts the finish call at 2 s.
    _mata1->runAction(
        Sequence::create({jump(1, -30, 3), Wait::create(1), Call::create(this, &SceneRead08::bMata1Finish)}));
}

void SceneRead08::playAnimMata2() {
    startTap(1, "sfx/Shared/Cling2");
    _mata2->runAction(blink());
    // Same timing as the first eyes, but the positive height makes these hop up instead of down.
    _mata2->runAction(
        Sequence::create({jump(1, 30, 3), Wait::create(1), Call::create(this, &SceneRead08::bMata2Finish)}));
}

void SceneRead08::playAnimKelapa1() {
    // The palm's swishes and the coconuts' falls are its only sounds.
    startTap(2, nullptr);
    // The palm writes out the moves of shakes() itself because a swish has to start before each
    // pair, at 0 s and 0.4 s. The calls take no time, so palm and coconuts stay in step.
    _pohonKelapa1->runAction(Sequence::create({
        Call::create(this, &SceneRead08::vpohonkepala),
        MoveBy::create(0.2, {20, 0}),
        MoveBy::create(0.2, {-20, 0}),
        Call::create(this, &SceneRead08::vpohonkepala),
        MoveBy::create(0.2, {20, 0}),
        MoveBy::create(0.2, {-20, 0}),
    }));
    // The sound starts together with the fall, after 0.8 s of shaking. This coconut is done at 3.8
    // s.
    _kelapa2->runAction(Sequence::create({shakes(), Call::create(this, &SceneRead08::vjatuh), fall()}));
    // The extra half second lets this coconut drop after the other one, at 1.3 s. It is therefore
    // the last to be back, at 0.8 + 0.5 + 3 = 4.3 s, and has to carry the finish call.
    _kelapa1->runAction(Sequence::create({
        shakes(),
        Wait::create(0.5),
        Call::create(this, &SceneRead08::vjatuh),
        fall(),
        Call::create(this, &SceneRead08::bKelapa1Finish),
    }));
}

void SceneRead08::playAnimKelapa2() {
    startTap(3, nullptr);
    // The thud follows the two hops, so it sounds as the palm lands for the second time. The
    // finish call comes straight after it.
    _pohonKelapa2->runAction(Sequence::create({
        Call::create(this, &SceneRead08::vpohonkepala),
        jump(1, 30, 2),
        Call::create(this, &SceneRead08::vjatuh),
        Call::create(this, &SceneRead08::bKelapa2Finish),
    }));
}

void SceneRead08::playAnimIbu() {
    startTap(4, "sfx/Shared/Scene8Ibu1");
    // The head needs 2 s and the arms 0.8 s, so the head's sequence ends the tap.
    _ibuKepala->runAction(Sequence::create({
        RotateBy::create(0.5, -10),
        Wait::create(1),
        RotateBy::create(0.5, 10),
        Call::create(this, &SceneRead08::bIbuFinish),
    }));
    // Opposite angles make the arms mirror each other, and each list adds up to zero.
    _ibuTanganKanan->runAction(turns(0.2, {-20, 20, -20, 20}));
    _ibuTanganKiri->runAction(turns(0.2, {20, -20, 20, -20}));
}

void SceneRead08::playAnimAnak() {
    startTap(5, "sfx/Shared/Scene8Ibu2");
    // The body just waits in the middle. Its finish call comes at 2 s, when all four parts have
    // stepped back.
    _anakBadan->runAction(Sequence::create(childStep(Wait::create(1)), Call::create(this, &SceneRead08::bAnakFinish)));
    // The head dips three times within the step. The jumps' 1 s equals the body's wait.
    _anakKepala->runAction(childStep(jump(1, -5, 3)));
    // Four turns of 0.25 s give the same 1 s middle once more; 0.3 s each would bring the arms
    // back 0.2 s late.
    _anakTanganKiri->runAction(childStep(turns(0.25, {-20, 20, -20, 20})));
    _anakTanganKanan->runAction(childStep(turns(0.25, {20, -20, 20, -20})));
}

void SceneRead08::playAnimRore() {
    // The picture pulses and settles at its build scale; the glows are left alone.
    startTap(6, "sfx/Shared/Scene3Rore");
    // ScaleTo sets a fixed scale, unlike the relative moves elsewhere, so the last step has to
    // name the build scale. The picture goes from 0.75 to 0.9, 0.6, 1.0, 0.7 and back to 0.75 in
    // 1.1 s.
    _roreQelum->runAction(Sequence::create({
        ScaleTo::create(0.5, 0.9f),
        ScaleTo::create(0.2, 0.6f),
        ScaleTo::create(0.2, 1.0f),
        ScaleTo::create(0.1, 0.7f),
        ScaleTo::create(0.1, kGlowScale),
        Call::create(this, &SceneRead08::bRoreFinish),
    }));
}

void SceneRead08::playAnimBapak1() {
    startTap(7, "sfx/Shared/Scene3BapakMarah1");
    _tsamudMerahTanganTelunjuk->runAction(turns(0.25, {20, -20, 20, -20}));
    // Tilt, hold and tilt back take 2 s. Both arms stop after 1 s, so the call sits here.
    _tsamudMerahKepala->runAction(Sequence::create({
        RotateBy::create(0.5, 10),
        Wait::create(1),
        RotateBy::create(0.5, -10),
        Call::create(this, &SceneRead08::bBapak1Finish),
    }));
    _tsamudMerahTanganKiri->runAction(turns(0.25, {-20, 20, -20, 20}));
}

void SceneRead08::playAnimBapak2() {
    startTap(8, "sfx/Shared/Scene6Sinis1");
    // Head and arm dip three times in the same 1 s, the arm by 2 points and the head by 5, so they
    // move in time.
    _tsamudHijauKepala->runAction(Sequence::create(jump(1, -5, 3), Call::create(this, &SceneRead08::bBapak2Finish)));
    _tsamudHijauTangan->runAction(jump(1, -2, 3));
}

void SceneRead08::playAnimBapak3() {
    // The four parts leap together in the first 0.5 s.
    startTap(9, "sfx/Shared/Scene2Bapak2");
    // The body rests for 2 s after its leap, which brings the finish call to 2.5 s, level with the
    // end of the head's sequence.
    _tsamudPinkBadan->runAction(
        Sequence::create({jump(0.5, 20, 1), Wait::create(2), Call::create(this, &SceneRead08::bBapak3Finish)}));
    // The tilt starts once the leap is over: 0.5 + 0.5 + 1 + 0.5 = 2.5 s. A longer hold here needs
    // a longer wait on the body.
    _tsamudPinkKepala->runAction(Sequence::create({
        jump(0.5, 20, 1),
        RotateBy::create(0.5, 10),
        Wait::create(1),
        RotateBy::create(0.5, -10),
    }));
    // The arms leap with the body first and swing afterwards, coming to rest at 1.5 s.
    _tsamudPinkTanganKanan->runAction(Sequence::create(jump(0.5, 20, 1), turns(0.25, {-20, 20, -20, 20})));
    _tsamudPinkTanganKiri->runAction(Sequence::create(jump(0.5, 20, 1), turns(0.25, {20, -20, 20, -20})));
}

void SceneRead08::playAnimEmber() {
    startTap(10, "sfx/Shared/Cling1");
    // The bucket hops twice within 1 s, and the thud marks the second landing.
    _ember->runAction(Sequence::create({
        jump(1, 60, 2),
        Call::create(this, &SceneRead08::vjatuh),
        Call::create(this, &SceneRead08::bEmberFinish),
    }));
}

// Each number repeats the one its playAnim method gave to startTap, which is the row in the tap
// table.
void SceneRead08::bMata1Finish() { finishTap(0); }
void SceneRead08::bMata2Finish() { finishTap(1); }
void SceneRead08::bKelapa1Finish() { finishTap(2); }
void SceneRead08::bKelapa2Finish() { finishTap(3); }
void SceneRead08::bIbuFinish() { finishTap(4); }
void SceneRead08::bAnakFinish() { finishTap(5); }
void SceneRead08::bRoreFinish() { finishTap(6); }
void SceneRead08::bBapak1Finish() { finishTap(7); }
void SceneRead08::bBapak2Finish() { finishTap(8); }
void SceneRead08::bBapak3Finish() { finishTap(9); }
void SceneRead08::bEmberFinish() { finishTap(10); }

// Used as a step within sequences, so that the sound falls on the right moment of a motion and not
// on the tap itself.
void SceneRead08::vjatuh() { playSound("sfx/Shared/Scene1Jatuh"); }
void SceneRead08::vpohonkepala() { playSound("sfx/Shared/Scene8Wus"); }
