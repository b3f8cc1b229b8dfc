/*
 * Supplies the tables from which StoryPage builds the last story page, and the animations that
 * belong to this page alone. StoryPage::init() reads content(), fills the sprite members from it
 * and then calls beforeMenu(), which starts the endless storm loops. A touch or the autoplay ring
 * calls a playAnim method, which marks its region busy with startTap(); one of its sequences ends
 * in a Finish method that frees the region again through finishTap(). The index given to both is
 * the row in the tap table, so the table and these calls must change together.
 */
#include "story/SceneRead09.h"

#include "shell/SceneTamat.h"
#include "story/SceneRead08.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Sprite.h"

#include <vector>

using engine::Call;
using engine::Eased;
using engine::Easing;
using engine::FadeIn;
using engine::FadeOut;
using engine::Forever;
using engine::MoveBy;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Wait;

namespace {

// The shards and the rope drop back 100 points with a bounce.
engine::TimedAction* dropBack() { return Eased::create(MoveBy::create(1, {0, -100}), Easing::bounceOut()); }

}  // namespace

engine::Scene* SceneRead09::scene() { return sceneOf<SceneRead09>(); }

// The data is static, so each call returns the same page; StoryPage asks for it again at every
// voice line and touch. The tables hold pointers to members instead of sprites, because the
// sprites belong to one page object while the tables serve them all.
const StoryPage::Content& SceneRead09::content() const {
    // The sprites become children in row order, from the background to the front clouds, so moving
    // a row changes what covers what. A limb that turns has its anchor in a corner: {1, 0} places
    // and turns _tanganKananBelakang by its lower right corner, and another anchor would need
    // another position too.
    static const PageSprite sprites[] = {
        // clang-format off
        // member                               picture                                   position    anchor
        {&SceneRead09::_background,             "SceneRead09/Background.jpg",             {512, 384}},
        {&SceneRead09::_pohon1,                 "SceneRead09/Pohon1.png",                 {347, 418}},
        {&SceneRead09::_pohon2,                 "SceneRead09/Pohon2.png",                 {674, 407}},
        {&SceneRead09::_foreground,             "SceneRead09/Foreground.png",             {512, 385}},
        {&SceneRead09::_patung1,                "SceneRead09/Patung1.png",                {319, 405}},
        {&SceneRead09::_patung2,                "SceneRead09/Patung2.png",                {828, 414}},
        {&SceneRead09::_petir1,                 "SceneRead09/Petir1.png",                 {164, 534}},
        {&SceneRead09::_petir2,                 "SceneRead09/Petir2.png",                 {336, 493}},
        {&SceneRead09::_petir3,                 "SceneRead09/Petir3.png",                 {439, 529}},
        {&SceneRead09::_petir4,                 "SceneRead09/Petir4.png",                 {566, 477}},
        {&SceneRead09::_petir5,                 "SceneRead09/Petir5.png",                 {701, 485}},
        {&SceneRead09::_petir6,                 "SceneRead09/Petir6.png",                 {884, 526}},
        {&SceneRead09::_awanBelakang,           "SceneRead09/AwanBelakang.png",           {512, 681}},
        {&SceneRead09::_tanganKananBelakang,    "SceneRead09/TanganKananBelakang.png",    {481, 194}, {1, 0}},
        {&SceneRead09::_tsamudHijauBadan,       "SceneRead09/TsamudHijauBadan.png",       {498, 173}},
        {&SceneRead09::_tsamudHijauKepala,      "SceneRead09/TsamudHijauKepala.png",      {468, 299}},
        {&SceneRead09::_tanganKiriDepan,        "SceneRead09/TanganKiriDepan.png",        {480, 208}, {0, 0}},
        {&SceneRead09::_tsamudMerahBahuKanan,   "SceneRead09/TsamudMerahBahuKanan.png",   {196, 316}},
        {&SceneRead09::_tsamudMerahBahuKiri,    "SceneRead09/TsamudMerahBahuKiri.png",    {271, 350}},
        {&SceneRead09::_tsamudMerahKepala,      "SceneRead09/TsamudMerahKepala.png",      {214, 393}},
        {&SceneRead09::_tsamudMerahTanganBadan, "SceneRead09/TsamudMerahTanganBadan.png", {267, 282}},
        {&SceneRead09::_tsamudMerahTanganKanan, "SceneRead09/TsamudMerahTanganKanan.png", {182, 299}, {1, 0}},
        {&SceneRead09::_tsamudMerahTanganKiri,  "SceneRead09/TsamudMerahTanganKiri.png",  {302, 362}, {1, 0}},
        {&SceneRead09::_tsamudPinkBadan,        "SceneRead09/TsamudPinkBadan.png",        {692, 275}},
        {&SceneRead09::_tsamudPinkKepala,       "SceneRead09/TsamudPinkKepala.png",       {700, 342}, {0.5f, 0}},
        {&SceneRead09::_tsamudPinkKepalaBenjol, "SceneRead09/TsamudPinkKepalaBenjol.png", {680, 451}},
        {&SceneRead09::_tsamudPinkTangan,       "SceneRead09/TsamudPinkTangan.png",       {712, 350}, {1, 1}},
        {&SceneRead09::_pecahan,                "SceneRead09/Pecahan.png",                {953, 190}},
        {&SceneRead09::_tali,                   "SceneRead09/Tali.png",                   {177, 104}},
        // Twelve stones of one picture, 12 points above the top edge so that they fall into view.
        {&SceneRead09::_hujanBatu1,             "SceneRead09/HujanBatu.png",              {33, 780}},
        {&SceneRead09::_hujanBatu2,             "SceneRead09/HujanBatu.png",              {180, 780}},
        {&SceneRead09::_hujanBatu3,             "SceneRead09/HujanBatu.png",              {368, 780}},
        {&SceneRead09::_hujanBatu4,             "SceneRead09/HujanBatu.png",              {563, 780}},
        {&SceneRead09::_hujanBatu5,             "SceneRead09/HujanBatu.png",              {765, 780}},
        {&SceneRead09::_hujanBatu6,             "SceneRead09/HujanBatu.png",              {910, 780}},
        {&SceneRead09::_hujanBatu7,             "SceneRead09/HujanBatu.png",              {104, 780}},
        {&SceneRead09::_hujanBatu8,             "SceneRead09/HujanBatu.png",              {272, 780}},
        {&SceneRead09::_hujanBatu9,             "SceneRead09/HujanBatu.png",              {463, 780}},
        {&SceneRead09::_hujanBatu10,            "SceneRead09/HujanBatu.png",              {658, 780}},
        {&SceneRead09::_hujanBatu11,            "SceneRead09/HujanBatu.png",              {841, 780}},
        {&SceneRead09::_hujanBatu12,            "SceneRead09/HujanBatu.png",              {985, 780}},
        {&SceneRead09::_awanDepan,              "SceneRead09/AwanDepan.png",              {512, 710}},
        // clang-format on
    };
    // Each rectangle is x, y, width, height in page points: the first covers x 130 to 330 and y
    // 193 to 493. The row number is the index used by startTap() and finishTap(), and the row
    // order is also the order in which autoplay runs the animations. The rectangles do not
    // overlap.
    static const TapRegion taps[] = {
        {{130, 193, 200, 300}, &SceneRead09::playAnimBapak1},   // the man in red
        {{370, 86, 200, 300}, &SceneRead09::playAnimBapak2},    // the man in green
        {{605, 179, 200, 300}, &SceneRead09::playAnimBapak3},   // the man in pink
        {{902, 138, 100, 100}, &SceneRead09::playAnimMangkuk},  // the bowl shards
        {{72, 51, 200, 100}, &SceneRead09::playAnimTali},       // the rope
    };
    // An empty creationOrder gives the default order in buildSprites(). Each delay runs from the
    // start of one line to the start of the next: with the first line at 1 s, the others start at
    // 6, 11.9 and 17.8 s, and the reading ends at 22.8 s. The neighbours are given as functions,
    // so their scenes are not built until the page turns.
    static const Content page{
        .sprites = sprites,
        .creationOrder = {},
        .taps = taps,
        .ringStart = 0,
        .lines = {"Kesombongan kaum Tsamud yang menantang azab Allah menyedihkan Rore Qelum.",
                  "Beliau lantas berdoa kepada Allah, lalu Allah memerintahkannya segera pergi dari negeri.",
                  "Setelah itu, langit tertutup awan, dan batu-batu besar pun berjatuhan ke bumi.",
                  "Dalam sekejap, kaum Tsamud dan kota mereka yang megah hancur, tertimbun batu."},
        .voices = {"sfx/vid09a", "sfx/vid09b", "sfx/vid09c", "sfx/vid09d"},
        .delays = {5, 5.9, 5.9, 5},
        .music = "sfx/Shared/BS6",
        .previous = SceneRead08::scene,
        .next = SceneTamat::scene,
    };
    return page;
}

// Needs the sprites, so it relies on init() having run buildSprites() first. The loops run on the
// sprites and not on the page, which is why they carry on when StoryPage stops the page's own
// actions to restart the reading.
void SceneRead09::beforeMenu() {
    // A flash waits, lights up in 0.5 s, stays lit 0.5 s and fades out in 0.5 s, over and over.
    struct Flash {
        // A pointer to a member, since the static table outlives any one page and its sprites.
        engine::Sprite* SceneRead09::*member;
        // The wait is inside the loop, so it also sets the period: 1.5 s without a wait, 2.3 s
        // with 0.8 and 2.0 s with 0.5. The differing periods keep the flashes from settling into
        // one rhythm.
        double wait;  // before every lighting up; 0 for none
    };
    // In the order the loops start.
    static const Flash flashes[] = {
        {&SceneRead09::_petir1, 0}, {&SceneRead09::_petir2, 0.8}, {&SceneRead09::_petir3, 0.5},
        {&SceneRead09::_petir6, 0}, {&SceneRead09::_petir5, 0.8}, {&SceneRead09::_petir4, 0.5},
    };
    // A stone waits (stones 7 to 12), falls straight down, fades out, jumps back up unseen and
    // fades in at its start, over and over.
    struct Stone {
        engine::Sprite* SceneRead09::*member;
        // As with the flashes, this is part of every round and not just a delay at the start.
        double wait;  // before every fall; 0 for none
        // In points, as a positive number; the sign is applied where the moves are made.
        float distance;
        // Seconds for the fall alone. A round adds the wait and two fades of 0.5 s: stone 1 takes
        // 2.0 + 1.0 = 3.0 s, stone 10 takes 0.5 + 2.2 + 1.0 = 3.7 s.
        double fall;
    };
    // From y 780 a fall of 600 ends at y 180 and one of 700 at y 80.
    static const Stone stones[] = {
        // clang-format off
        // member                    wait  distance  fall
        {&SceneRead09::_hujanBatu1,  0,    600,      2.0}, {&SceneRead09::_hujanBatu2,  0,    600,      1.5},
        {&SceneRead09::_hujanBatu3,  0,    600,      1.8}, {&SceneRead09::_hujanBatu4,  0,    600,      2.1},
        {&SceneRead09::_hujanBatu5,  0,    600,      2.0}, {&SceneRead09::_hujanBatu6,  0,    600,      1.7},
        {&SceneRead09::_hujanBatu7,  0.5,  700,      1.5}, {&SceneRead09::_hujanBatu8,  0.5,  700,      1.6},
        {&SceneRead09::_hujanBatu9,  0.5,  700,      2.2}, {&SceneRead09::_hujanBatu10, 0.5,  700,      2.2},
        {&SceneRead09::_hujanBatu11, 0.5,  600,      2.0}, {&SceneRead09::_hujanBatu12, 0.5,  600,      1.7},
        // clang-format on
    };
    // The bump stays unseen until the man in pink is tapped; the flashes are dark until they fade in.
    _tsamudPinkKepalaBenjol->setScale(0);
    for (engine::Sprite* flash : {_petir1, _petir2, _petir3, _petir4, _petir5, _petir6}) flash->setOpacity(0);
    for (const Flash& flash : flashes) {
        std::vector<engine::TimedAction*> steps;
        // A wait of 0 is left out of the sequence altogether.
        if (flash.wait > 0) steps.push_back(Wait::create(flash.wait));
        steps.push_back(FadeIn::create(0.5));
        steps.push_back(Wait::create(0.5));
        steps.push_back(FadeOut::create(0.5));
        (this->*flash.member)->runAction(Forever::create(Sequence::create(steps)));
    }
    for (const Stone& stone : stones) {
        std::vector<engine::TimedAction*> steps;
        if (stone.wait > 0) steps.push_back(Wait::create(stone.wait));
        steps.push_back(MoveBy::create(stone.fall, {0, -stone.distance}));
        steps.push_back(FadeOut::create(0.5));
        // Takes no time and exactly undoes the fall. It has to stand between the fades, or the
        // jump up would be seen; without it each round would start lower than the last.
        steps.push_back(MoveBy::create(0, {0, stone.distance}));
        steps.push_back(FadeIn::create(0.5));
        (this->*stone.member)->runAction(Forever::create(Sequence::create(steps)));
    }
}

void SceneRead09::playAnimBapak1() {
    // He throws his shoulders and arms up and outwards while his head bobs and his body dips.
    startTap(0, "sfx/Shared/Scene4BapakKaget2");
    // The shoulder carries the finishing call because its sequence, 0.5 + 1 + 0.5 = 2 s, is as
    // long as any here. All moves are relative and cancel out, {-20, 20} against {20, -20}; a
    // remainder would shift him a little further with every tap.
    _tsamudMerahBahuKanan->runAction(Sequence::create({
        MoveBy::create(0.5, {-20, 20}),
        Wait::create(1),
        MoveBy::create(0.5, {20, -20}),
        Call::create(this, &SceneRead09::bBapak1Finish),
    }));
    _tsamudMerahBahuKiri->runAction(
        Sequence::create({MoveBy::create(0.5, {20, 20}), Wait::create(1), MoveBy::create(0.5, {-20, -20})}));
    _tsamudMerahKepala->runAction(jump(1, 10, 3));
    // The negative height turns the hops into dips, against the head's hops of the same length and
    // count.
    _tsamudMerahTanganBadan->runAction(jump(1, -10, 3));
    // The arms travel 30 points where the shoulders travel 20, with the same timing, so they reach
    // beyond the shoulders and come back together with them.
    _tsamudMerahTanganKanan->runAction(
        Sequence::create({MoveBy::create(0.5, {-30, 30}), Wait::create(1), MoveBy::create(0.5, {30, -30})}));
    _tsamudMerahTanganKiri->runAction(
        Sequence::create({MoveBy::create(0.5, {30, 30}), Wait::create(1), MoveBy::create(0.5, {-30, -30})}));
}

void SceneRead09::playAnimBapak2() {
    startTap(1, "sfx/Shared/Scene3BapakMarah1");
    // Both arms take 4 x 0.2 = 0.8 s and turn in opposite senses. Their angles add up to 0, so
    // they end as they began.
    _tanganKananBelakang->runAction(turns(0.2, {10, -10, 10, -10}));
    _tanganKiriDepan->runAction(turns(0.2, {-10, 10, -10, 10}));
    // At 2 s the head's tilt outlasts the arms, so it reports the end.
    _tsamudHijauKepala->runAction(Sequence::create({
        RotateBy::create(0.5, 10),
        Wait::create(1),
        RotateBy::create(0.5, -10),
        Call::create(this, &SceneRead09::bBapak2Finish),
    }));
}

void SceneRead09::playAnimBapak3() {
    // A bump swells on his head while he leaps, and shrinks away again.
    startTap(2, "sfx/Shared/Scene4BapakKaget3");
    // The closing wait moves nothing; it brings the body's sequence to the 1.5 s of the head and
    // the arm.
    _tsamudPinkBadan->runAction(Sequence::create(jump(0.5, 50, 1), Wait::create(1)));
    _tsamudPinkKepala->runAction(Sequence::create(jump(0.5, 50, 1), jump(1, -5, 3)));
    // The first wait equals the 0.5 s leap of the other sprites, so the bump starts to grow as
    // they land. It ends at scale 0, the state set in beforeMenu(), and at 2 s it is the last to
    // finish.
    _tsamudPinkKepalaBenjol->runAction(Sequence::create({
        Wait::create(0.5),
        ScaleTo::create(0.5, 1),
        Wait::create(0.5),
        ScaleTo::create(0.5, 0),
        Call::create(this, &SceneRead09::bBapak3Finish),
    }));
    _tsamudPinkTangan->runAction(Sequence::create(jump(0.5, 50, 1), turns(0.25, {20, -20, 20, -20})));
}

void SceneRead09::playAnimMangkuk() {
    // The shards chime at the top of their rise.
    startTap(3, "sfx/Shared/Scene1Naik");
    // Takes 0.5 + 6 x 0.2 + 1 = 2.7 s. The rise of 100 matches the fall in dropBack(), and the
    // last scaling returns to 1, so the shards come to rest as they started. The tap region stays
    // at the resting place and does not follow them.
    _pecahan->runAction(Sequence::create({
        MoveBy::create(0.5, {0, 100}),
        Call::create(this, &SceneRead09::vmangkuk),
        ScaleTo::create(0.2, 1.5f),
        ScaleTo::create(0.2, 1),
        ScaleTo::create(0.2, 1.5f),
        ScaleTo::create(0.2, 1),
        ScaleTo::create(0.2, 1.5f),
        ScaleTo::create(0.2, 1),
        dropBack(),
        Call::create(this, &SceneRead09::bMangkukFinish),
    }));
}

void SceneRead09::playAnimTali() {
    startTap(4, "sfx/Shared/Scene4Dramastis");
    // Up in 0.5 s and down in 1 s; the finishing call comes after the bounce, so the rope cannot
    // be tapped again while it is still off its place.
    _tali->runAction(
        Sequence::create({MoveBy::create(0.5, {0, 100}), dropBack(), Call::create(this, &SceneRead09::bTaliFinish)}));
}

// Each of these passes the same index as its playAnim method. A wrong number would leave the
// tapped region busy for good and send autoplay on from the wrong place.
void SceneRead09::bBapak1Finish() { finishTap(0); }
void SceneRead09::bBapak2Finish() { finishTap(1); }
void SceneRead09::bBapak3Finish() { finishTap(2); }
void SceneRead09::bMangkukFinish() { finishTap(3); }
void SceneRead09::bTaliFinish() { finishTap(4); }

// Goes through playSound(), which stays silent once the page is being left, since this call may
// come due during the transition.
void SceneRead09::vmangkuk() { playSound("sfx/Shared/Poing2"); }
