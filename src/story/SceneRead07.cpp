/*
 * Supplies the data for one story page and the ten animations that a tap can set off on it.
 * content() gives the StoryPage base its tables: picture rows name the sprite members, tap rows
 * name the playAnim methods. Each playAnim method calls startTap with its row number, then starts
 * actions on several sprites side by side. One of those sequences ends in a Call to the matching
 * Finish method, which passes the same number to finishTap. Moves and turns are relative and add
 * up to zero, so the parts come to rest where they were built.
 */
#include "story/SceneRead07.h"

#include "story/SceneRead06.h"
#include "story/SceneRead08.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

using engine::Call;
using engine::MoveBy;
using engine::RotateBy;
using engine::Sequence;
using engine::Wait;

namespace {

// Every part of a bandit who steps aside moves by the same offsets at the same moments, so the
// figure goes as one piece: aside in 0.5 s, the middle steps, back in 0.5 s.
engine::TimedAction* stepAside(float dx, std::initializer_list<engine::TimedAction*> middle) {
    // The whole lasts 1 s plus the middle, so {Wait 1} gives 2 s. All parts of one bandit need
    // middles of equal length, or some would start back before the others.
    std::vector<engine::TimedAction*> steps{MoveBy::create(0.5, {dx, 0})};
    steps.insert(steps.end(), middle);
    // Negating dx undoes the first move: -30 is followed by 30. Without this the part would drift
    // a little further with each tap.
    steps.push_back(MoveBy::create(0.5, {-dx, 0}));
    return Sequence::create(steps);
}

}  // namespace

// SceneRead08 stores this function as its .previous, so it has to stay callable without arguments.
engine::Scene* SceneRead07::scene() { return sceneOf<SceneRead07>(); }

// The tables and the page are function-local statics: they are built on the first call, shared by
// all instances, and outlive the returned reference. They hold pointers to members, not to
// sprites, so nothing in them depends on one particular page object.
const StoryPage::Content& SceneRead07::content() const {
    // Row order is the drawing order, back to front, which is why the background comes first.
    // creationOrder counts these rows from one, so inserting or moving a row means renumbering
    // that list too. The anchor is the point a part turns about and also the point placed at the
    // position: a head with {0.5f, 0} tilts about the middle of its lower edge, and a new anchor
    // needs a new position to keep the picture in place.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                           picture                               position    anchor
        {&SceneRead07::_background,         "SceneRead07/Background.jpg",         {512, 384}},
        {&SceneRead07::_bandit1BahuKiri,    "SceneRead07/Bandit1BahuKiri.png",    {292, 215}},
        {&SceneRead07::_bandit1Badan,       "SceneRead07/Bandit1Badan.png",       {254, 171}},
        {&SceneRead07::_bandit1BahuKanan,   "SceneRead07/Bandit1BahuKanan.png",   {223, 212}},
        {&SceneRead07::_bandit1Kepala,      "SceneRead07/Bandit1Kepala.png",      {255, 229}, {0.5f, 0}},
        {&SceneRead07::_bandit1TanganKanan, "SceneRead07/Bandit1TanganKanan.png", {194, 202}, {0, 1}},
        {&SceneRead07::_bandit1TanganKiri,  "SceneRead07/Bandit1TanganKiri.png",  {323, 210}, {1, 1}},
        {&SceneRead07::_bandit2BahuKanan,   "SceneRead07/Bandit2BahuKanan.png",   {40, 362}},
        {&SceneRead07::_bandit2Badan,       "SceneRead07/Bandit2Badan.png",       {78, 331}},
        {&SceneRead07::_bandit2Kepala,      "SceneRead07/Bandit2Kepala.png",      {75, 372},  {0.5f, 0}},
        {&SceneRead07::_bandit2TanganKanan, "SceneRead07/Bandit2TanganKanan.png", {21, 367},  {0, 1}},
        {&SceneRead07::_bandit2TanganKiri,  "SceneRead07/Bandit2TanganKiri.png",  {110, 330}},
        {&SceneRead07::_bandit3Badan,       "SceneRead07/Bandit3Badan.png",       {216, 486}},
        {&SceneRead07::_bandit3BahuKanan,   "SceneRead07/Bandit3BahuKanan.png",   {189, 517}},
        {&SceneRead07::_bandit3Kepala,      "SceneRead07/Bandit3Kepala.png",      {215, 515}, {0.5f, 0}},
        {&SceneRead07::_bandit3TanganKanan, "SceneRead07/Bandit3TanganKanan.png", {172, 510}, {0, 1}},
        {&SceneRead07::_bandit4Badan,       "SceneRead07/Bandit4Badan.png",       {357, 508}},
        {&SceneRead07::_bandit4TanganKanan, "SceneRead07/Bandit4TanganKanan.png", {344, 558}, {1, 1}},
        {&SceneRead07::_bandit4Kepala,      "SceneRead07/Bandit4Kepala.png",      {354, 545}, {0.5f, 0}},
        {&SceneRead07::_bandit4TanganKiri,  "SceneRead07/Bandit4TanganKiri.png",  {385, 525}, {0, 0}},
        {&SceneRead07::_bandit5BahuKanan,   "SceneRead07/Bandit5BahuKanan.png",   {477, 568}},
        {&SceneRead07::_bandit5BahuKiri,    "SceneRead07/Bandit5BahuKiri.png",    {528, 570}},
        {&SceneRead07::_bandit5Badan,       "SceneRead07/Bandit5Badan.png",       {501, 535}},
        {&SceneRead07::_bandit5Kepala,      "SceneRead07/Bandit5Kepala.png",      {499, 579}, {0.5f, 0}},
        {&SceneRead07::_bandit5TanganKanan, "SceneRead07/Bandit5TanganKanan.png", {471, 565}, {1, 1}},
        {&SceneRead07::_bandit5TanganKiri,  "SceneRead07/Bandit5TanganKiri.png",  {538, 589}},
        {&SceneRead07::_bandit6BahuKanan,   "SceneRead07/Bandit6BahuKanan.png",   {647, 569}},
        {&SceneRead07::_bandit6BahuKiri,    "SceneRead07/Bandit6BahuKiri.png",    {679, 571}},
        {&SceneRead07::_bandit6Badan,       "SceneRead07/Bandit6Badan.png",       {665, 529}},
        {&SceneRead07::_bandit6Kepala,      "SceneRead07/Bandit6Kepala.png",      {656, 581}, {0.5f, 0}},
        {&SceneRead07::_bandit6TanganKanan, "SceneRead07/Bandit6TanganKanan.png", {622, 549}, {0, 0}},
        {&SceneRead07::_bandit6TanganKiri,  "SceneRead07/Bandit6TanganKiri.png",  {675, 528}},
        {&SceneRead07::_bandit7BahuKiri,    "SceneRead07/Bandit7BahuKiri.png",    {827, 520}},
        {&SceneRead07::_bandit7Badan,       "SceneRead07/Bandit7Badan.png",       {803, 471}},
        {&SceneRead07::_bandit7BahuKanan,   "SceneRead07/Bandit7BahuKanan.png",   {777, 508}},
        {&SceneRead07::_bandit7Kepala,      "SceneRead07/Bandit7Kepala.png",      {803, 520}, {0.5f, 0}},
        {&SceneRead07::_bandit7TanganKanan, "SceneRead07/Bandit7TanganKanan.png", {786, 501}, {1, 1}},
        {&SceneRead07::_bandit7TanganKiri,  "SceneRead07/Bandit7TanganKiri.png",  {831, 510}, {0, 0}},
        {&SceneRead07::_bandit8BahuKanan,   "SceneRead07/Bandit8BahuKanan.png",   {901, 363}},
        {&SceneRead07::_bandit8BahuKiri,    "SceneRead07/Bandit8BahuKiri.png",    {963, 360}},
        {&SceneRead07::_bandit8Badan,       "SceneRead07/Bandit8Badan.png",       {930, 325}},
        {&SceneRead07::_bandit8Kepala,      "SceneRead07/Bandit8Kepala.png",      {937, 368}, {0.5f, 0}},
        {&SceneRead07::_bandit8TanganKanan, "SceneRead07/Bandit8TanganKanan.png", {895, 367}, {1, 0}},
        {&SceneRead07::_bandit8TanganKiri,  "SceneRead07/Bandit8TanganKiri.png",  {965, 351}, {0, 1}},
        {&SceneRead07::_bandit9BahuKanan,   "SceneRead07/Bandit9BahuKanan.png",   {730, 216}},
        {&SceneRead07::_bandit9Badan,       "SceneRead07/Bandit9Badan.png",       {785, 186}},
        {&SceneRead07::_bandit9BahuKiri,    "SceneRead07/Bandit9BahuKiri.png",    {810, 225}},
        {&SceneRead07::_bandit9Kepala,      "SceneRead07/Bandit9Kepala.png",      {766, 234}, {0.5f, 0}},
        {&SceneRead07::_bandit9TanganKanan, "SceneRead07/Bandit9TanganKanan.png", {718, 201}, {0.5f, 1}},
        {&SceneRead07::_bandit9TanganKiri,  "SceneRead07/Bandit9TanganKiri.png",  {820, 207}, {0.5f, 1}},
        {&SceneRead07::_untaEkor,           "SceneRead07/UntaEkor.png",           {641, 306}, {0.5f, 1}},
        {&SceneRead07::_untaBadan,          "SceneRead07/UntaBadan.png",          {493, 346}},
        {&SceneRead07::_untaKepala,         "SceneRead07/UntaKepala.png",         {337, 217}, {0, 0}},
        {&SceneRead07::_untaPanah,          "SceneRead07/UntaPanah.png",          {609, 402}, {0, 0}},
        // clang-format on
    };
    // Bandit 7's left shoulder (row 33) is made after his body and right shoulder.
    static const int creationOrder[] = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
        28, 29, 30, 31, 32, 34, 35, 33, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
    };
    // The place of a row, counted from zero, is the number its method passes to startTap and its
    // Finish method to finishTap; bandit 1 is 0 and the camel 9. Reordering rows means changing
    // those numbers as well. Each region is x, y, width and height, so bandit 1 takes x 183 to 333
    // and y 103 to 353. The regions are fixed and do not follow a part that moves.
    static const TapRegion taps[] = {
        {{183, 103, 150, 250}, &SceneRead07::playAnimOrang1},  // bandit 1
        {{24, 255, 120, 250}, &SceneRead07::playAnimOrang2},   // bandit 2
        {{155, 408, 120, 250}, &SceneRead07::playAnimOrang3},  // bandit 3
        {{285, 440, 150, 250}, &SceneRead07::playAnimOrang4},  // bandit 4
        {{445, 469, 120, 250}, &SceneRead07::playAnimOrang5},  // bandit 5
        {{582, 450, 150, 250}, &SceneRead07::playAnimOrang6},  // bandit 6
        {{733, 437, 150, 200}, &SceneRead07::playAnimOrang7},  // bandit 7
        {{874, 250, 120, 250}, &SceneRead07::playAnimOrang8},  // bandit 8
        {{698, 94, 150, 300}, &SceneRead07::playAnimOrang9},   // bandit 9
        {{357, 234, 300, 200}, &SceneRead07::playAnimUnta},    // the camel
    };
    // The lines, voices and delays have four entries each and belong together by position, so a
    // new line needs an entry in all three. The neighbours are given as functions, not as scenes:
    // this page and page 8 name each other, and building them here would never end.
    static const Content page{
        .sprites = sprites,
        .creationOrder = creationOrder,
        .taps = taps,
        .ringStart = 0,
        .lines = {"Musadda melepaskan anak panahnya yang melukai unta milik Rore Qelum.",
                  "Setelah unta itu roboh, orang-orang lalu menyembelihnya.",
                  "Kabar kematian unta itu disambut dengan gembira oleh para tetua kaum Tsamud ini.",
                  "Dengan begini, tak ada lagi bukti kenabian Rore Qelum, pikir mereka dengan puas."},
        .voices = {"sfx/vid07a", "sfx/vid07b", "sfx/vid07c", "sfx/vid07d"},
        .delays = {6, 5, 6, 7},
        .music = "sfx/Shared/BS4",
        .previous = SceneRead06::scene,
        .next = SceneRead08::scene,
    };
    return page;
}

// The head dips three times in 1 s, as a negative height makes the jumps go down. The arms take
// four turns of 0.25 s, also 1 s, so everything is at rest when the finish call comes.
void SceneRead07::playAnimOrang1() {
    startTap(0, "sfx/Shared/Scene1BapakTertawa3");
    _bandit1Kepala->runAction(Sequence::create(jump(1, -10, 3), Call::create(this, &SceneRead07::bOrang1Finish)));
    _bandit1TanganKanan->runAction(turns(0.25, {-20, 20, -20, 20}));
    // The angles mirror those of the other arm, so both arms swing against each other.
    _bandit1TanganKiri->runAction(turns(0.25, {20, -20, 20, -20}));
}

void SceneRead07::playAnimOrang2() {
    startTap(1, "sfx/Shared/Scene2Bapak3");
    // The head's sequence carries the finish call because it is the longest: 0.5 + 1 + 0.5 = 2 s,
    // against 1 s for the arm.
    _bandit2Kepala->runAction(Sequence::create({
        RotateBy::create(0.5, -20),
        Wait::create(1),
        RotateBy::create(0.5, 20),
        Call::create(this, &SceneRead07::bOrang2Finish),
    }));
    // Each pair of turns cancels out. A list that did not add up to zero would leave the arm a bit
    // more askew after every tap.
    _bandit2TanganKanan->runAction(turns(0.25, {-20, 20, -20, 20}));
}

void SceneRead07::playAnimOrang3() {
    startTap(2, "sfx/Shared/Scene2Bapak2");
    // The finish call is wrapped around the whole step aside, so it comes after the way back, at 2
    // s.
    _bandit3Badan->runAction(
        Sequence::create(stepAside(-30, {Wait::create(1)}), Call::create(this, &SceneRead07::bOrang3Finish)));
    // This part only waits in the middle, but must do so for the same 1 s that the head spends
    // turning.
    _bandit3BahuKanan->runAction(stepAside(-30, {Wait::create(1)}));
    // Four turns of 0.25 s fill exactly the 1 s that the other parts wait.
    _bandit3Kepala->runAction(stepAside(-30, {turns(0.25, {20, -20, 20, -20})}));
    _bandit3TanganKanan->runAction(stepAside(-30, {Wait::create(1)}));
}

void SceneRead07::playAnimOrang4() {
    startTap(3, "sfx/Shared/Scene2Bapak4");
    // The tilt is held for 1 s and then undone. At 2 s this outlasts the arms, which are done
    // after 0.8 s.
    _bandit4Kepala->runAction(Sequence::create({
        RotateBy::create(0.5, -20),
        Wait::create(1),
        RotateBy::create(0.5, 20),
        Call::create(this, &SceneRead07::bOrang4Finish),
    }));
    _bandit4TanganKanan->runAction(turns(0.2, {-20, 20, -20, 20}));
    _bandit4TanganKiri->runAction(turns(0.2, {20, -20, 20, -20}));
}

void SceneRead07::playAnimOrang5() {
    startTap(4, "sfx/Shared/Scene3BapakMarah2");
    // The three dips take 1 s and the arms 0.8 s, so the finish call belongs on the head. Slower
    // arm turns, such as 0.3 s each, would run past it.
    _bandit5Kepala->runAction(Sequence::create(jump(1, -10, 3), Call::create(this, &SceneRead07::bOrang5Finish)));
    _bandit5TanganKiri->runAction(turns(0.2, {-10, 10, -10, 10}));
    _bandit5TanganKanan->runAction(turns(0.2, {10, -10, 10, -10}));
}

void SceneRead07::playAnimOrang6() {
    startTap(5, "sfx/Shared/Scene3Patung1");
    // The finish call comes at 2 s, after the arm turns (0.8 s) and the left arm's jumps (1 s).
    _bandit6Kepala->runAction(Sequence::create({
        RotateBy::create(0.5, -10),
        Wait::create(1),
        RotateBy::create(0.5, 10),
        Call::create(this, &SceneRead07::bOrang6Finish),
    }));
    _bandit6TanganKanan->runAction(turns(0.2, {-10, 10, -10, 10}));
    // This arm has the default centre anchor, and hops up by 5 points instead of turning.
    _bandit6TanganKiri->runAction(jump(1, 5, 3));
}

void SceneRead07::playAnimOrang7() {
    // All six parts make one 30-point jump together in the first 0.5 s.
    startTap(6, "sfx/Shared/Scene3Patung3");
    // The same jump call is repeated for each part. Changing height or time in one place only
    // would pull the figure apart in the air.
    _bandit7Badan->runAction(jump(0.5, 30, 1));
    _bandit7BahuKanan->runAction(jump(0.5, 30, 1));
    _bandit7BahuKiri->runAction(jump(0.5, 30, 1));
    // The head lands before it tilts, and its 2.5 s make it the last part to stop; the arms need
    // 0.5 + 0.8 = 1.3 s.
    _bandit7Kepala->runAction(Sequence::create({
        jump(0.5, 30, 1),
        RotateBy::create(0.5, 10),
        Wait::create(1),
        RotateBy::create(0.5, -10),
        Call::create(this, &SceneRead07::bOrang7Finish),
    }));
    _bandit7TanganKiri->runAction(Sequence::create(jump(0.5, 30, 1), turns(0.2, {10, -10, 10, -10})));
    _bandit7TanganKanan->runAction(Sequence::create(jump(0.5, 30, 1), turns(0.2, {-10, 10, -10, 10})));
}

void SceneRead07::playAnimOrang8() {
    startTap(7, "sfx/Shared/Scene3BapakMarah1");
    // Every part of this bandit has a 2 s middle, which makes 3 s in all. The shoulders and the
    // body fill it with a plain wait.
    _bandit8BahuKanan->runAction(stepAside(-40, {Wait::create(2)}));
    _bandit8BahuKiri->runAction(stepAside(-40, {Wait::create(2)}));
    _bandit8Badan->runAction(stepAside(-40, {Wait::create(2)}));
    // The tilt, hold and tilt back come to 2 s, like the waits above; the finish call follows once
    // the figure is back in place.
    _bandit8Kepala->runAction(
        Sequence::create(stepAside(-40, {RotateBy::create(0.5, 10), Wait::create(1), RotateBy::create(0.5, -10)}),
                         Call::create(this, &SceneRead07::bOrang8Finish)));
    // The turns take just 1 s, so a further wait of 1 s keeps this arm from going back early.
    _bandit8TanganKanan->runAction(stepAside(-40, {turns(0.25, {10, -10, 10, -10}), Wait::create(1)}));
    _bandit8TanganKiri->runAction(
        stepAside(-40, {RotateBy::create(0.5, -10), Wait::create(1), RotateBy::create(0.5, 10)}));
}

void SceneRead07::playAnimOrang9() {
    startTap(8, "sfx/Shared/Scene6Sinis1");
    // The head is done after 1 s, so it does not carry the finish call here.
    _bandit9Kepala->runAction(jump(1, -5, 3));
    // Four turns of 0.5 s take 2 s, as long as the other arm's swing, so the call comes when both
    // arms are down again.
    _bandit9TanganKanan->runAction(
        Sequence::create(turns(0.5, {10, -10, 10, -10}), Call::create(this, &SceneRead07::bOrang9Finish)));
    _bandit9TanganKiri->runAction(turns(1, {90, -90}));
}

void SceneRead07::playAnimUnta() {
    startTap(9, "sfx/Shared/Scene7Unta");
    // The tail needs 2 s and the head 1 s. The arrow takes 0.2 + 6 x 0.5 + 0.2 = 3.4 s and so
    // carries the finish call. Its angle goes from 0 to 200, swings between 50 and 200, and
    // returns to 0.
    _untaEkor->runAction(turns(1, {90, -90}));
    _untaKepala->runAction(turns(0.5, {-20, 20}));
    // The arrow turns about its lower left corner and ends at its build angle.
    _untaPanah->runAction(Sequence::create({
        RotateBy::create(0.2, 200),
        turns(0.5, {-150, 150, -150, 150, -150, 150}),
        RotateBy::create(0.2, -200),
        Call::create(this, &SceneRead07::bUntaFinish),
    }));
}

// These methods exist so that a Call, which is given an object and a method without arguments, can
// end a tap with the right number. Each number must equal the one its playAnim method gave to
// startTap.
void SceneRead07::bOrang1Finish() { finishTap(0); }
void SceneRead07::bOrang2Finish() { finishTap(1); }
void SceneRead07::bOrang3Finish() { finishTap(2); }
void SceneRead07::bOrang4Finish() { finishTap(3); }
void SceneRead07::bOrang5Finish() { finishTap(4); }
void SceneRead07::bOrang6Finish() { finishTap(5); }
void SceneRead07::bOrang7Finish() { finishTap(6); }
void SceneRead07::bOrang8Finish() { finishTap(7); }
void SceneRead07::bOrang9Finish() { finishTap(8); }
void SceneRead07::bUntaFinish() { finishTap(9); }
