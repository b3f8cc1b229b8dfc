// The third mini-game, a sticker game: fourteen stickers dealt from a shuffled deck into four slots;
// the child drags each onto its hidden place on the painted background, and the fewer drops the
// round takes, the more stars the result scene shows. A hint button briefly shows the empty places.
#pragma once

#include "games/MiniGameKit.h"
#include "scenekit/HandOver.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class ButtonItem;
class Event;
class Menu;
class RefCounted;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

class SceneGame03 : public engine::Layer {
public:
    static constexpr int kStickers = 14;
    static constexpr int kSlots = 4;

    // A new scene holding a new, built sticker-game layer (tag 1).
    static engine::Scene* scene();

    SceneGame03() = default;
    ~SceneGame03() override = default;
    bool init() override;
    std::string describe() const override { return "SceneGame03"; }

    // Input.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void defaultButtonCallback(engine::RefCounted* sender);

    // The round's steps.
    void playOpening();
    void randomize(int* values, int count);
    void swap(int& a, int& b);
    void generateSticker();
    void fillNewSticker();
    void checkFinish();
    void addParticle(engine::Vec2 position);
    void afterClosing();
    void playClosing() {}
    void afterOpening() {}

private:
    // A drop that placed nothing: the sticker glides back to its slot, and the drop counts.
    void missDrop();
    engine::Vec2 slotPosition(int slot) const;

    // Children of the layer (the buttons are the menu's).
    engine::Menu* _menu = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _slots[kSlots] = {};
    engine::ButtonItem* _hintButton = nullptr;
    engine::ButtonItem* _homeButton = nullptr;

    int _endState = MiniGameKit::kEndToMenu;
    bool _dragging = false;
    int _dragIndex = -1;
    int _originSlot = 1;
    int _dealIndex = 0;
    engine::Vec2 _grabOffset;
    engine::Size _slotSize;
    int _stickerCount = 0;
    int _attempts = 0;
    int _dealOrder[kStickers] = {};
    engine::Sprite* _boardPictures[kStickers] = {};
    engine::Sprite* _stickers[kStickers] = {};

    // The slot (1 to 4) each sticker was dealt into, where a missed drop sends it back.
    int _homeSlot[kStickers] = {};
    // The finger that drags; other fingers neither move nor drop the sticker.
    int _dragTouch = -1;
    // Begun by the home button or the back key; taken by the one hand-over, also the round's end.
    HandOver _handOver;
};
