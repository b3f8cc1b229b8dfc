/*
 * Puts a small picture puzzle in front of the settings: three prompts are drawn at random, and the
 * open button appears once the three picks match them in order. A touch starts a press animation
 * whose last steps call the button's callback; pick() and the undo callback change picks and
 * pickCount, and cek() then sets the buttons from them. Two locks hold input back: frozen covers
 * the opening and an undo and is lifted again, while a begun handOver stays for the rest of the
 * scene. Both ways out set nextScene and meet in afterClosing().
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

// A path over 63 characters would be cut to fit the buffer. With "gfx/PersetujuanTeks%d.png" and 3
// the result is "gfx/PersetujuanTeks3.png".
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

    frozen = true;
    nextScene = 0;
    pickCount = 0;
    lastPick = -1;
    choicesReady = true;
    for (bool& free : choiceFree) free = true;
    // The answer is drawn before the prompts are made, so each shows its final target.
    for (int i = 0; i < kSlots; ++i) {
        // No target is -1, so cek() cannot find the puzzle solved while a slot is still empty.
        picks[i] = -1;
        // Targets use the same numbers as the choices. The loop that follows keeps only the first
        // two apart: 4, 4, 2 has its first redrawn until it differs, while 4, 2, 4 stands. A
        // repeat can be answered because pick() frees its choice again.
        targets[i] = GlobalVar::getRandom(1, 5);
    }
    while (targets[0] == targets[1]) targets[0] = GlobalVar::getRandom(1, 5);

    auto place = [this](Sprite* sprite, Vec2 position) {
        sprite->setPosition(position);
        addChild(sprite, 0);
        return sprite;
    };
    background = place(ZelvoRes::createSprite("BackgroundNotif.jpg", false), {512, 384});
    dialog = place(ZelvoRes::createSprite("PanelDialog.png", false), {512, 384});
    pictureBoard = place(ZelvoRes::createSprite("PersetujuanPanelGambar.png", false), {512, 430});
    title = place(ZelvoRes::createSprite("PersetujuanTitle.png", false), {512, 795});
    for (int i = 0; i < kSlots; ++i) {
        answerSlots[i] = place(Sprite::create(), kSlotPositions[i]);
        // By full path, with the missing-picture rule of every other picture.
        prompts[i] =
            place(ZelvoRes::createSprite(numbered("gfx/PersetujuanTeks%d.png", targets[i]), true), kPromptPositions[i]);
        prompts[i]->setScale(0);
    }
    closeButton = place(ZelvoRes::createSprite("ButtonClose.png", false), {970, 714});
    undoButton = place(ZelvoRes::createSprite("PersetujuanButtonUndo.png", false), {885, 425});
    undoButton->setVisible(false);
    undoButton->setScale(0);
    openButton = place(ZelvoRes::createSprite("PersetujuanButtonBuka.png", false), {512, 250});
    openButton->setVisible(false);
    openButton->setScale(0);
    for (int k = 1; k <= kChoices; ++k)
        choices[k - 1] = place(ZelvoRes::createSprite(kChoicePictures[k - 1], false), kChoicePositions[k - 1]);

    listenToTouchesAndKeys(this);

    playOpening();
    return true;
}

void ScenePersetujuan::playOpening() {
    ZelvoAudio::playMainTheme();
    frozen = true;
    for (int i = 0; i < kChoices; ++i) {
        choices[i]->setScale(0);
        // The five choices start growing at 0.5, 0.6, 0.7, 0.8 and 0.9 s, and the last is full
        // size at 1.4 s.
        choices[i]->runAction(growAfter(0.5 + 0.1 * i));
    }
    closeButton->setScale(0);
    closeButton->runAction(growAfter(1.0));
    // The prompts follow at 1.2, 1.4 and 1.6 s, growing from the zero scale init() gave them.
    for (int i = 0; i < kSlots; ++i) prompts[i]->runAction(growAfter(1.2 + 0.2 * i));
    // The title was placed at height 795 and drops by 140, coming to rest at 655.
    title->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        engine::Eased::create(engine::MoveBy::create(1.0, {0, -140}), engine::Easing::bounceOut()),
    }));
    // Input opens at 0.7 s, while the later choices, the close button and the prompts have yet to
    // appear.
    runAction(engine::Sequence::create({
        engine::Wait::create(0.7),
        engine::Call::create(this, &ScenePersetujuan::afterOpening),
    }));
}

void ScenePersetujuan::afterOpening() { frozen = false; }

void ScenePersetujuan::unfreeze() { frozen = false; }

// Only the bounding box counts; visibility is not asked. That is why a hidden undo or open button
// is also scaled to 0: setVisible(false) alone would leave it open to touches.
bool ScenePersetujuan::hits(const engine::Node* node, engine::Touch* touch) const {
    return node->getBoundingBox().containsPoint(touch->getLocation());
}

// The four steps take 0.4 s together, and lastSteps run after them. Since the press ends by
// setting scale 1, a callback that shrinks the same node to 0, as cek() does with the choices,
// must come last or it would be overridden.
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
    if (frozen || handOver.begun()) return false;

    if (choicesReady) {
        // Presses under way each fill a slot when they end; a touch on overlapping choices starts no
        // more of them than there are slots left.
        int underWay = 0;
        for (bool free : choiceFree) underWay += free ? 0 : 1;
        for (int k = 1; k <= kChoices; ++k) {
            if (!choiceFree[k - 1] || !hits(choices[k - 1], touch)) continue;
            // With two slots filled and nothing under way, the first choice hit gives 2 + 0 and
            // starts; a second under the same touch gives 2 + 1 and stops the loop.
            if (pickCount + underWay >= kSlots) break;
            // choiceFree marks this choice as under way for the count above, while choicesReady
            // shuts the whole row to later touches. pick() gives both back, the row only if a slot
            // is left.
            choiceFree[k - 1] = false;
            choicesReady = false;
            ++underWay;
            runPress(choices[k - 1], {engine::Call::create(this, kPickCallbacks[k - 1])});
        }
    }

    if (hits(closeButton, touch)) {
        frozen = true;
        // Begun at the touch and not in the callback, so a second press or the back key during the
        // 0.4 s of animation starts nothing.
        handOver.begin();
        runPress(closeButton, {engine::Call::create(this, &ScenePersetujuan::ButtonCloseCallback)});
    } else if (hits(undoButton, touch)) {
        frozen = true;
        runPress(undoButton, {engine::Call::create(this, &ScenePersetujuan::ButtonUndoCallback),
                              engine::Call::create(this, &ScenePersetujuan::unfreeze)});
    } else if (hits(openButton, touch)) {
        frozen = true;
        handOver.begin();
        // unfreeze still follows the open callback, because this sequence runs on the button and
        // afterClosing() stops the layer's own actions. The begun hand-over is what keeps input
        // shut from then on.
        runPress(openButton, {engine::Call::create(this, &ScenePersetujuan::ButtonOpenCallback),
                              engine::Call::create(this, &ScenePersetujuan::unfreeze)});
    }
    return true;
}

void ScenePersetujuan::onTouchMoved(engine::Touch*, engine::Event*) {}

void ScenePersetujuan::onTouchEnded(engine::Touch*, engine::Event*) {}

void ScenePersetujuan::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::BACK || frozen || handOver.begun()) return;
    handOver.begin();
    // The key borrows the close button's press, so both leave by the same callback after the same
    // delay.
    runPress(closeButton, {engine::Call::create(this, &ScenePersetujuan::ButtonCloseCallback)});
}

void ScenePersetujuan::ButtonChooseACallback() { pick(1); }
void ScenePersetujuan::ButtonChooseBCallback() { pick(2); }
void ScenePersetujuan::ButtonChooseCCallback() { pick(3); }
void ScenePersetujuan::ButtonChooseDCallback() { pick(4); }
void ScenePersetujuan::ButtonChooseECallback() { pick(5); }

void ScenePersetujuan::pick(int k) {
    playOneShot("sfx/touch");
    // Comes before cek(), which must have the last word and shuts the row again when this pick
    // fills the third slot.
    choicesReady = true;
    lastPick = k;
    // pickCount is both the number of picks and the next free index: with one pick made, picks[1]
    // is written, the count becomes 2 and slot 2 - 1 is drawn. It must be below kSlots here, which
    // the count in onTouchBegan ensures.
    picks[pickCount] = k;
    pickCount += 1;

    Sprite* slot = answerSlots[pickCount - 1];
    // An earlier undo may have hidden this slot.
    slot->setVisible(true);
    const std::string picture = numbered("gfx/PersetujuanObject%d.png", lastPick);
    // By full path; a missing object leaves the slot empty rather than showing the last one.
    ScenePictures::show(slot, picture);

    cek();
    choiceFree[k - 1] = true;
}

void ScenePersetujuan::ButtonUndoCallback() {
    // Nothing picked, nothing to take back: the slots and picks before the first are not ours.
    if (pickCount <= 0) return;
    playOneShot("sfx/touch");
    pickCount -= 1;
    // After the decrement the count is the index of the latest pick: from 3 it falls to 2, and the
    // third slot is emptied. Picks are thus taken back last first.
    answerSlots[pickCount]->setVisible(false);
    picks[pickCount] = -1;
    if (pickCount == 0) {
        undoButton->setVisible(false);
        undoButton->setScale(0);
    }
    cek();
}

// Has to run after each change to picks or pickCount, since the buttons are set from them here.
void ScenePersetujuan::cek() {
    if (pickCount == 0) {
        undoButton->setVisible(false);
    } else {
        undoButton->setVisible(true);
        undoButton->setScale(1);
        // Three picks close the row even when they are wrong, so undo is then the way on; going
        // back to two opens it again.
        choicesReady = pickCount != kSlots;
    }

    // Order counts: for targets 2, 5, 1 the picks 5, 2, 1 do not solve it.
    const bool solved = picks[0] == targets[0] && picks[1] == targets[1] && picks[2] == targets[2];
    openButton->setVisible(solved);
    openButton->setScale(solved ? 1 : 0);
    // The open button sits at 512, 250, almost on the middle choice at 512, 260, so the choices
    // shrink away when it appears and return if an undo breaks the solution.
    for (Sprite* choice : choices) choice->setScale(solved ? 0 : 1);
}

void ScenePersetujuan::ButtonCloseCallback() {
    nextScene = 0;
    playClosing();
    // Played after playClosing(), which stops all effects on its way and could otherwise cut this
    // sound off.
    playOneShot("sfx/touch");
}

void ScenePersetujuan::ButtonOpenCallback() {
    nextScene = 1;
    playClosing();
    playOneShot("sfx/touch");
}

void ScenePersetujuan::playClosing() {
    frozen = true;
    afterClosing();
}

// Replaces the scene according to nextScene, 0 for the menu and 1 for the settings; with another
// value the present scene would stay, still frozen.
void ScenePersetujuan::afterClosing() {
    stopAllActions();
    ZelvoAudio::stopAllEffects();
    engine::Director* director = engine::Director::getInstance();
    if (nextScene == 0) director->replaceScene(engine::FadeTransition::create(kLeaveFade, SceneMenu::scene()));
    else if (nextScene == 1) director->replaceScene(engine::FadeTransition::create(kLeaveFade, SceneSetting::scene()));
}
