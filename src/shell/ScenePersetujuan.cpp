/*
 * Runs a small picking puzzle that opens the way to the settings scene once three picks match
 * three drawn targets in order. A touch starts a bounce on the node it hits, and the real work is
 * a callback at the end of that bounce: a pick or an undo changes the picks, and cek then derives
 * from them which buttons show. Since work lags behind the touch, flags set at touch time keep
 * input in order: _choicesReady and _choiceFree for the choices, _frozen for the other buttons,
 * and _handOver for leaving.
 */
#include "shell/ScenePersetujuan.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAnalytics.h"
#include "scenekit/LayerInput.h"
#include "scenekit/OneShot.h"
#include "scenekit/SceneOf.h"
#include "scenekit/ScenePictures.h"
#include "shell/SceneMenu.h"
#include "shell/SceneSetting.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kLeaveFade = 0.5f;

// Slot i lies under prompt i at the same x, and cek compares picks with targets by index, so both
// tables must keep the same left-to-right order.
const Vec2 kSlotPositions[] = {{292, 430}, {512, 430}, {732, 430}};
const Vec2 kPromptPositions[] = {{292, 575}, {512, 575}, {732, 575}};
const Vec2 kChoicePositions[] = {{232, 260}, {372, 260}, {512, 260}, {652, 260}, {792, 260}};
const char* const kChoicePictures[] = {"PersetujuanPilihan1.png", "PersetujuanPilihan2.png", "PersetujuanPilihan3.png",
                                       "PersetujuanPilihan4.png", "PersetujuanPilihan5.png"};
// Choice k's pick callback at index k - 1.
void (ScenePersetujuan::*const kPickCallbacks[])() = {
    &ScenePersetujuan::ButtonChooseACallback, &ScenePersetujuan::ButtonChooseBCallback,
    &ScenePersetujuan::ButtonChooseCCallback, &ScenePersetujuan::ButtonChooseDCallback,
    &ScenePersetujuan::ButtonChooseECallback,
};

// Puts the number into the pattern: "gfx/PersetujuanTeks%d.png" with 4 gives
// "gfx/PersetujuanTeks4.png". The result is cut at 63 characters, so patterns must stay short.
std::string numbered(const char* pattern, int number) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, number);
    return path;
}

// Grows from nothing after the wait, overshooting a little.
engine::TimedAction* growAfter(double wait) {
    return engine::Sequence::create({
        engine::Wait::create(wait),
        engine::Eased::create(engine::ScaleTo::create(0.5, 1.0f), engine::Easing::backOut()),
    });
}

}  // namespace

engine::Scene* ScenePersetujuan::scene() { return sceneOf<ScenePersetujuan>(); }

bool ScenePersetujuan::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("ScenePersetujuan");

    // Resets the whole puzzle state; touches and the back key are refused until afterOpening
    // clears _frozen.
    _frozen = true;
    _nextScene = 0;
    _pickCount = 0;
    _lastPick = -1;
    _choicesReady = true;
    for (bool& free : _choiceFree) free = true;
    // The answer is drawn before the prompts are made, so each shows its final target.
    for (int i = 0; i < kSlots; ++i) {
        // -1 stands for an empty slot and matches no target, so unfilled slots can't count as
        // right.
        _picks[i] = -1;
        _targets[i] = GlobalVar::getRandom(1, 5);
    }
    while (_targets[0] == _targets[1]) _targets[0] = GlobalVar::getRandom(1, 5);

    auto place = [this](Sprite* sprite, Vec2 position) {
        sprite->setPosition(position);
        addChild(sprite, 0);
        return sprite;
    };
    _background = place(ZelvoRes::createSprite("BackgroundNotif.jpg", false), {512, 384});
    _dialog = place(ZelvoRes::createSprite("PanelDialog.png", false), {512, 384});
    _pictureBoard = place(ZelvoRes::createSprite("PersetujuanPanelGambar.png", false), {512, 430});
    _title = place(ZelvoRes::createSprite("PersetujuanTitle.png", false), {512, 795});
    for (int i = 0; i < kSlots; ++i) {
        _answerSlots[i] = place(Sprite::create(), kSlotPositions[i]);
        // By full path, with the missing-picture rule of every other picture.
        _prompts[i] = place(ZelvoRes::createSprite(numbered("gfx/PersetujuanTeks%d.png", _targets[i]), true),
                            kPromptPositions[i]);
        _prompts[i]->setScale(0);
    }
    _closeButton = place(ZelvoRes::createSprite("ButtonClose.png", false), {970, 714});
    _undoButton = place(ZelvoRes::createSprite("PersetujuanButtonUndo.png", false), {885, 425});
    // Hiding alone would not stop touches, since hits looks at the bounding box and not at
    // visibility. Scale 0 shrinks that box to a point, so the undo and open buttons carry both
    // settings together.
    _undoButton->setVisible(false);
    _undoButton->setScale(0);
    _openButton = place(ZelvoRes::createSprite("PersetujuanButtonBuka.png", false), {512, 250});
    _openButton->setVisible(false);
    _openButton->setScale(0);
    for (int k = 1; k <= kChoices; ++k)
        _choices[k - 1] = place(ZelvoRes::createSprite(kChoicePictures[k - 1], false), kChoicePositions[k - 1]);

    listenToTouchesAndKeys(this);

    playOpening();
    return true;
}

void ScenePersetujuan::playOpening() {
    ZelvoAudio::playMainTheme();
    _frozen = true;
    for (int i = 0; i < kChoices; ++i) {
        _choices[i]->setScale(0);
        _choices[i]->runAction(growAfter(0.5 + 0.1 * i));
    }
    _closeButton->setScale(0);
    _closeButton->runAction(growAfter(1.0));
    // The prompts start at 1.2, 1.4 and 1.6 s and take 0.5 s each, so the last is full size at 2.1
    // s.
    for (int i = 0; i < kSlots; ++i) _prompts[i]->runAction(growAfter(1.2 + 0.2 * i));
    // The title was placed at y 795 and drops by 140 to 655.
    _title->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        engine::Eased::create(engine::MoveBy::create(1.0, {0, -140}), engine::Easing::bounceOut()),
    }));
    // Input opens at 0.7 s, before the opening is over: the last choice only starts to grow at 0.9
    // s.
    runAction(engine::Sequence::create({
        engine::Wait::create(0.7),
        engine::Call::create(this, &ScenePersetujuan::afterOpening),
    }));
}

void ScenePersetujuan::afterOpening() { _frozen = false; }

void ScenePersetujuan::unfreeze() { _frozen = false; }

bool ScenePersetujuan::hits(const engine::Node* node, engine::Touch* touch) const {
    return node->getBoundingBox().containsPoint(touch->getLocation());
}

// The four scalings take 0.4 s in all and end at scale 1. The last steps follow them in the same
// sequence, so a scale of 0 set by a callback is not undone by the bounce.
void ScenePersetujuan::runPress(engine::Node* node, std::initializer_list<engine::TimedAction*> lastSteps) {
    std::vector<engine::TimedAction*> steps = {
        engine::ScaleTo::create(0.1, 1.1f),
        engine::ScaleTo::create(0.1, 0.9f),
        engine::ScaleTo::create(0.1, 1.1f),
        engine::ScaleTo::create(0.1, 1.0f),
    };
    steps.insert(steps.end(), lastSteps.begin(), lastSteps.end());
    node->runAction(engine::Sequence::create(steps));
}

bool ScenePersetujuan::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (_frozen || _handOver.begun()) return false;

    if (_choicesReady) {
        // Presses under way each fill a slot when they end; a touch on overlapping choices starts no
        // more of them than there are slots left.
        int underWay = 0;
        // Example: with one slot filled, a touch on two overlapping choices starts both, as 1 + 0
        // and 1 + 1 are below 3. With two filled, the second is refused at 2 + 1. This keeps the
        // index in pick below kSlots.
        for (bool free : _choiceFree) underWay += free ? 0 : 1;
        for (int k = 1; k <= kChoices; ++k) {
            if (!_choiceFree[k - 1] || !hits(_choices[k - 1], touch)) continue;
            if (_pickCount + underWay >= kSlots) break;
            _choiceFree[k - 1] = false;
            _choicesReady = false;
            ++underWay;
            runPress(_choices[k - 1], {engine::Call::create(this, kPickCallbacks[k - 1])});
        }
    }

    if (hits(_closeButton, touch)) {
        _frozen = true;
        // Begun at touch time and not in the callback, so nothing else can start during the 0.4 s
        // of the bounce.
        _handOver.begin();
        runPress(_closeButton, {engine::Call::create(this, &ScenePersetujuan::ButtonCloseCallback)});
    } else if (hits(_undoButton, touch)) {
        // An undo only pauses input, so it leaves _handOver alone and ends with unfreeze.
        _frozen = true;
        runPress(_undoButton, {engine::Call::create(this, &ScenePersetujuan::ButtonUndoCallback),
                               engine::Call::create(this, &ScenePersetujuan::unfreeze)});
    } else if (hits(_openButton, touch)) {
        _frozen = true;
        _handOver.begin();
        runPress(_openButton, {engine::Call::create(this, &ScenePersetujuan::ButtonOpenCallback),
                               engine::Call::create(this, &ScenePersetujuan::unfreeze)});
    }
    return true;
}

void ScenePersetujuan::onTouchMoved(engine::Touch*, engine::Event*) {}

void ScenePersetujuan::onTouchEnded(engine::Touch*, engine::Event*) {}

void ScenePersetujuan::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::BACK || _frozen || _handOver.begun()) return;
    // The back key plays the close button's own press, so both ways out end in
    // ButtonCloseCallback.
    _handOver.begin();
    runPress(_closeButton, {engine::Call::create(this, &ScenePersetujuan::ButtonCloseCallback)});
}

void ScenePersetujuan::ButtonChooseACallback() { pick(1); }
void ScenePersetujuan::ButtonChooseBCallback() { pick(2); }
void ScenePersetujuan::ButtonChooseCCallback() { pick(3); }
void ScenePersetujuan::ButtonChooseDCallback() { pick(4); }
void ScenePersetujuan::ButtonChooseECallback() { pick(5); }

void ScenePersetujuan::pick(int k) {
    playOneShot("sfx/touch");
    // Reopens the choices for the next slot; cek below shuts them again if this pick filled the
    // last one.
    _choicesReady = true;
    _lastPick = k;
    _picks[_pickCount] = k;
    _pickCount += 1;

    Sprite* slot = _answerSlots[_pickCount - 1];
    slot->setVisible(true);
    const std::string picture = numbered("gfx/PersetujuanObject%d.png", _lastPick);
    // By full path; a missing object leaves the slot empty rather than showing the last one.
    ScenePictures::show(slot, picture);

    cek();
    // Freed only now, so the same choice can't be pressed twice at once but can be picked again
    // for a later slot.
    _choiceFree[k - 1] = true;
}

void ScenePersetujuan::ButtonUndoCallback() {
    // Nothing picked, nothing to take back: the slots and picks before the first are not ours.
    if (_pickCount <= 0) return;
    playOneShot("sfx/touch");
    // Lowered first, so the count is now the index of the last filled slot: from 3 picks, slot 2
    // is emptied.
    _pickCount -= 1;
    _answerSlots[_pickCount]->setVisible(false);
    _picks[_pickCount] = -1;
    if (_pickCount == 0) {
        _undoButton->setVisible(false);
        _undoButton->setScale(0);
    }
    cek();
}

// Brings the buttons in line with the picks; pick and undo both call it after changing them.
void ScenePersetujuan::cek() {
    if (_pickCount == 0) {
        _undoButton->setVisible(false);
    } else {
        _undoButton->setVisible(true);
        _undoButton->setScale(1);
        // With all slots full the choices stay shut until an undo brings the count down to 2.
        _choicesReady = _pickCount != kSlots;
    }

    // Order counts: for targets 4, 2, 5 the picks 2, 4, 5 do not solve it.
    const bool solved = _picks[0] == _targets[0] && _picks[1] == _targets[1] && _picks[2] == _targets[2];
    _openButton->setVisible(solved);
    _openButton->setScale(solved ? 1 : 0);
    // The open button appears where the row of choices stood, so the choices shrink away; an undo
    // brings them back.
    for (Sprite* choice : _choices) choice->setScale(solved ? 0 : 1);
}

void ScenePersetujuan::ButtonCloseCallback() {
    _nextScene = 0;
    // Has to come before the touch sound, because afterClosing stops all effects and would cut it
    // off.
    playClosing();
    playOneShot("sfx/touch");
}

void ScenePersetujuan::ButtonOpenCallback() {
    // Read by afterClosing: 1 leads to the settings scene, 0 to the menu, so it is set before
    // playClosing.
    _nextScene = 1;
    playClosing();
    playOneShot("sfx/touch");
}

void ScenePersetujuan::playClosing() {
    _frozen = true;
    afterClosing();
}

void ScenePersetujuan::afterClosing() {
    // Stops the actions run on the layer itself, such as the opening timer. The button's press
    // sequence runs on the button.
    stopAllActions();
    ZelvoAudio::stopAllEffects();
    engine::Director* director = engine::Director::getInstance();
    if (_nextScene == 0) director->replaceScene(engine::FadeTransition::create(kLeaveFade, SceneMenu::scene()));
    else if (_nextScene == 1) director->replaceScene(engine::FadeTransition::create(kLeaveFade, SceneSetting::scene()));
}
