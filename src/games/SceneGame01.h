// The counting game: nine characters under a row of nine number panels. Each character the child
// taps says its line, hops, shows its dressed-up picture, and the next number comes up with a
// sparkle and its spoken count; after the ninth the result scene shows five stars.
#pragma once

#include "games/MiniGameKit.h"
#include "scenekit/HandOver.h"

#include "engine/base/Geometry.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class ButtonItem;
class Menu;
class RefCounted;
class Scene;
class Sprite;
}  // namespace engine

class SceneGame01 : public engine::Layer {
public:
    // A new scene holding a new, built game layer (tag 1).
    static engine::Scene* scene();

    SceneGame01() = default;
    ~SceneGame01() override = default;
    bool init() override;
    std::string describe() const override { return "SceneGame01"; }

    // Input: a tap on a character when touch began (every touch is claimed); the back key on release.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void playOpening();
    void afterOpening() {}
    void playClosing() {}
    void unfreeze();
    // The steps of a tap.
    void showDress();
    void sStar();
    void showAngka();
    void addParticle(engine::Vec2 position);
    void afterClosing();
    void defaultButtonCallback(engine::RefCounted* sender);

private:
    // The round's end, one second after the ninth number: ignored once home or back has begun leaving.
    void closeRound();

    engine::Menu* _menu = nullptr;
    engine::ButtonItem* _homeButton = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _characters[9] = {};
    engine::Sprite* _dressed[9] = {};
    engine::Sprite* _numbers[9] = {};
    engine::Sprite* _panels[9] = {};
    bool _frozen = false;
    // Where the hand-over goes: the menu, or the result scene.
    int _endState = MiniGameKit::kEndToMenu;
    int _characterCount = 0;
    int _shownCount = 0;
    int _currentIndex = -1;
    std::string _voices[9];
    // Begun by the first home press or back key, or by the round's end: the scene hands over once.
    HandOver _handOver;
};
