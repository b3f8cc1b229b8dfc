/*
 * Deals a shuffled deck of stickers into four slots and lets one finger drag them onto matching,
 * transparent pictures on the background. Board picture and sticker carry the same tag, which
 * becomes -1 on both once they are matched, so neither takes part again. Each match refills the
 * slot the sticker came from; when the deck has run out, the slot shrinks away instead, and the
 * last one to vanish writes the results and leaves. The slot remembered at pick-up steers both the
 * refill and the glide back after a miss.
 */
#include "games/SceneGame03.h"

#include "core/GlobalVar.h"
#include "games/MiniGameKit.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAnalytics.h"
#include "scenekit/LayerInput.h"
#include "scenekit/OneShot.h"
#include "scenekit/PressBounce.h"
#include "scenekit/SceneOf.h"
#include "scenekit/ScenePictures.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>

using engine::Sprite;
using engine::Vec2;

namespace {

// Where each sticker's place is on the background, by sticker index.
const Vec2 kPlaces[SceneGame03::kStickers] = {
    {47, 456},  {328, 264}, {52, 317},  {814, 274}, {209, 158}, {180, 385}, {923, 548},
    {556, 426}, {935, 334}, {334, 391}, {320, 179}, {91, 133},  {481, 264}, {679, 224},
};
// The array counts from 0, but the rest of the code numbers slots from 1 to 4 and converts in
// slotPosition.
const Vec2 kSlotPositions[SceneGame03::kSlots] = {{221, 671}, {415, 671}, {609, 671}, {803, 671}};

constexpr int kGlideTag = 31;
// Taken off the slot's whole width and height, which leaves 5 points on each side of a centred
// sticker.
constexpr float kBoxMargin = 10;

}  // namespace

engine::Scene* SceneGame03::scene() { return sceneOf<SceneGame03>(); }

bool SceneGame03::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneBermainSticker");

    _background = ZelvoRes::createSprite("SceneGame03/BackgroundSticker.jpg", false);
    _background->setPosition(512, 384);
    addChild(_background, 0);
    for (int k = 0; k < kSlots; ++k) {
        _slots[k] = ZelvoRes::createSprite("SceneGame03/KolomStiker.png", false);
        _slots[k]->setPosition(kSlotPositions[k]);
        addChild(_slots[k], 0);
    }

    _stickerCount = kStickers;
    for (int i = 0; i < _stickerCount; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "gfx/SceneGame03/Stiker%d.png", i + 1);
        _boardPictures[i] = ScenePictures::sprite(path);
        _boardPictures[i]->setPosition(kPlaces[i]);
        addChild(_boardPictures[i], 0);
    }

    const ButtonCallback callback = [this](engine::RefCounted* sender) { defaultButtonCallback(sender); };
    _homeButton = ZelvoRes::createButton("ButtonHome.png", callback, 0, false);
    _homeButton->setPosition(50, 718);
    _hintButton = ZelvoRes::createButton("SceneGame03/ButtonHelp.png", callback, 0, false);
    _hintButton->setPosition(956, 707);
    _menu = engine::Menu::create(_homeButton, _hintButton);
    _menu->setPosition(0, 0);
    addChild(_menu, 1);

    listenToTouchesAndKeys(this);

    _endState = MiniGameKit::kEndToMenu;
    playOpening();
    return true;
}

// The order of steps matters: the slot size is read before stickers are scaled to it, the deck is
// shuffled before the first four are shown, and the closing call to the hint shows the child all
// the places once.
void SceneGame03::playOpening() {
    ZelvoAudio::playMainTheme();

    _attempts = 0;
    _dragging = false;
    _grabOffset = Vec2(0, 0);
    for (int i = 0; i < _stickerCount; ++i) {
        // Hidden by opacity, not by visibility; the bounding box does not depend on it, so a drop
        // can be tested against a place that cannot be seen.
        _boardPictures[i]->setOpacity(0);
        _boardPictures[i]->setTag(i);
    }
    _slotSize = _slots[0]->getContentSize();

    for (int i = 0; i < _stickerCount; ++i) {
        Sprite* sticker = nullptr;
        if (engine::Texture* texture = _boardPictures[i]->getTexture()) sticker = Sprite::createWithTexture(texture);
        if (!sticker) sticker = Sprite::create();
        sticker->setTag(i);
        sticker->setVisible(false);
        _dealOrder[i] = i;
        // The smaller of the two ratios makes the sticker fit both ways. With a slot of 150 by
        // 150, a picture of 280 by 200 gets min(140 / 280, 140 / 200) = 0.5.
        const engine::Size own = sticker->getContentSize();
        // A sticker without a picture has no size to fit; it keeps scale 1.
        if (own.width > 0 && own.height > 0)
            sticker->setScale(
                std::min((_slotSize.width - kBoxMargin) / own.width, (_slotSize.height - kBoxMargin) / own.height));
        addChild(sticker, 0);
        _stickers[i] = sticker;
    }

    randomize(_dealOrder, _stickerCount);
    generateSticker();
    defaultButtonCallback(_hintButton);
    // The opening's drop count starts one below zero: the round's first drop is not counted.
    _attempts -= 1;
}

// Shuffles in place from the end, so values are swapped but never lost or doubled. {0, 1, 2, 3}
// with draws 1, 2, 0 becomes {0, 3, 2, 1}, stays so as 2 swaps with itself, and ends as {3, 0, 2,
// 1}.
void SceneGame03::randomize(int* values, int count) {
    // The shared random engine, so that a seed (or a test's script) decides the deck.
    for (int m = count; m >= 2; --m) swap(values[m - 1], values[GlobalVar::getRandom(0, m - 1)]);
}

void SceneGame03::swap(int& a, int& b) { std::swap(a, b); }

// Takes a slot number from 1; a number outside the range is pulled to the nearest slot, so the
// array is not read out of bounds.
Vec2 SceneGame03::slotPosition(int slot) const { return _slots[std::clamp(slot, 1, kSlots) - 1]->getPosition(); }

void SceneGame03::generateSticker() {
    for (int k = 0; k < kSlots; ++k) {
        Sprite* sticker = _stickers[_dealOrder[k]];
        sticker->setVisible(true);
        sticker->setPosition(slotPosition(k + 1));
        _homeSlot[_dealOrder[k]] = k + 1;
    }
    // Points at the last card dealt, not at the next: fillNewSticker steps on before it reads.
    _dealIndex = kSlots - 1;
}

bool SceneGame03::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 point = touch->getLocation();
    if (_dragging) return true;
    int picked = -1;
    for (int i = 0; i < _stickerCount && picked < 0; ++i) {
        Sprite* sticker = _stickers[i];
        if (sticker->isVisible() && sticker->getTag() != -1 && sticker->getBoundingBox().containsPoint(point))
            picked = i;
    }
    if (picked < 0) return true;

    _dragIndex = picked;
    _dragging = true;
    _dragTouch = touch->getId();
    // Keeps the sticker from jumping to the finger: caught at (230, 660) while at (221, 671), the
    // offset is (-9, 11), and a finger at (500, 400) puts it at (491, 411).
    _grabOffset = _stickers[picked]->getPosition() - point;
    // The slot it was dealt into, wherever the finger caught it (even mid-glide over another slot).
    _originSlot = _homeSlot[picked];
    // A sticker caught while it glides back follows the finger, not the glide.
    _stickers[picked]->stopActionByTag(kGlideTag);
    return true;
}

void SceneGame03::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!_dragging || _dragIndex == -1 || touch->getId() != _dragTouch) return;
    _stickers[_dragIndex]->setPosition(touch->getLocation() + _grabOffset);
}

// A touch of the two bounding boxes is enough for a match; the sticker need not be centred. Tags
// are unique among open places, so at most one place can fit, and a drop on a wrong one is a miss.
void SceneGame03::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!_dragging || touch->getId() != _dragTouch) return;
    Sprite* sticker = _stickers[_dragIndex];
    const engine::Rect box = sticker->getBoundingBox();
    for (int i = 0; i < _stickerCount; ++i) {
        Sprite* place = _boardPictures[i];
        if (place->getTag() == -1 || sticker->getTag() != place->getTag() ||
            !box.intersectsRect(place->getBoundingBox()))
            continue;
        sticker->setVisible(false);
        sticker->setTag(-1);
        // A hint may still be fading this picture out; without the stop it would vanish again
        // after being placed.
        place->stopAllActions();
        place->setOpacity(255);
        place->setTag(-1);
        addParticle(place->getPosition());
        fillNewSticker();
        playOneShot("sfx/star");
        _dragging = false;
        _dragIndex = -1;
        _dragTouch = -1;
        _attempts += 1;
        return;
    }
    missDrop();
}

void SceneGame03::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (!_dragging || touch->getId() != _dragTouch) return;
    missDrop();
}

// Shared by a wrong drop and a cancelled touch, so both cost an attempt. The glide has its own tag
// so that a new grab stops it alone and leaves a growing or shrinking action to finish. _dragIndex
// is cleared only after it has served to find the sticker.
void SceneGame03::missDrop() {
    playOneShot("sfx/wrong");
    engine::Action* glide = engine::MoveTo::create(0.5, slotPosition(_originSlot));
    glide->setTag(kGlideTag);
    _stickers[_dragIndex]->runAction(glide);
    _dragging = false;
    _dragIndex = -1;
    _dragTouch = -1;
    _attempts += 1;
}

// Relies on _originSlot still being the slot of the sticker just placed. With 14 stickers and 4
// dealt at the start, the first ten matches bring new stickers (deck indices 4 to 13) and the last
// four each shrink a slot.
void SceneGame03::fillNewSticker() {
    _dealIndex += 1;
    if (_dealIndex < _stickerCount) {
        const int next = _dealOrder[_dealIndex];
        Sprite* sticker = _stickers[next];
        _homeSlot[next] = _originSlot;
        sticker->setPosition(slotPosition(_originSlot));
        sticker->setVisible(true);
        // Stickers have different fitted scales, so the bounce returns to this one's own scale,
        // not to 1.
        const float scale = sticker->getScale();
        sticker->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.2, scale + 0.2f), engine::ScaleTo::create(0.3, scale)));
        return;
    }
    Sprite* slot = _slots[std::clamp(_originSlot, 1, kSlots) - 1];
    slot->runAction(
        engine::Sequence::create(engine::Eased::create(engine::ScaleTo::create(0.5, 0.0f), engine::Easing::backIn()),
                                 engine::Call::create(this, &SceneGame03::checkFinish)));
}

// Called after each slot has shrunk, and passes only when all four are at scale 0.
void SceneGame03::checkFinish() {
    // A round the child is leaving to the menu writes no result.
    if (_handOver.begun()) return;
    for (Sprite* slot : _slots)
        if (slot->getScale() != 0.0f) return;
    GlobalVar::resultsType = 0;
    _endState = MiniGameKit::kEndToResult;
    GlobalVar::resultsGame = 3;
    GlobalVar::resultsScore = 100;
    // The count starts at -1, so 14 drops without a miss give 13: 14 / 13 * 5 is 5.38, cut to 5.
    // With 21 drops the count is 20 and 3.5 becomes 3. It cannot be zero here, as finishing takes
    // at least 14 drops.
    GlobalVar::resultsStar = int(float(_stickerCount) / float(_attempts) * 5.0f);
    afterClosing();
}

void SceneGame03::defaultButtonCallback(engine::RefCounted* sender) {
    if (sender == _homeButton) {
        // The first press wins: repeated presses, or the back key after home, stop here.
        if (!_handOver.begin()) return;
        playOneShot("sfx/touch");
        _endState = MiniGameKit::kEndToMenu;
        _homeButton->runAction(
            engine::Sequence::create({pressBounce(), engine::Call::create(this, &SceneGame03::afterClosing)}));
        return;
    }
    // Any fade still under way on the button keeps the next hint back.
    if (sender == _hintButton && _hintButton->getOpacity() == 255) {
        playOneShot("sfx/photo");
        _hintButton->runAction(engine::Sequence::create({pressBounce(), engine::FadeIn::create(2.5)}));
        for (Sprite* place : _boardPictures) {
            // Filled places are skipped, or the fade would wipe out pictures already won.
            if (place->getTag() == -1) continue;
            place->setVisible(true);
            place->setScale(1);
            place->setOpacity(255);
            place->runAction(engine::FadeOut::create(2.5));
        }
    }
}

void SceneGame03::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::BACK) defaultButtonCallback(_homeButton);
}

void SceneGame03::addParticle(Vec2 position) { addChild(MiniGameKit::sparkleBurst("gfx/crystal.png", position), 1); }

// Reads _endState, so whoever calls it must have set the destination first.
void SceneGame03::afterClosing() {
    MiniGameKit::leave(this, _handOver, _endState, {1.0, engine::TileFadeTransition::FromBottomLeft});
}
