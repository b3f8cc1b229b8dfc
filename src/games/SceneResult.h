// The screen that closes every round of the mini-games: the game's icon, zero to five gold stars that
// pop in over five grey ones, then the result picture or the score, and the buttons to play the same
// game again or to go back to the menu. It knows the round only through GlobalVar's four results.
#pragma once

#include "scenekit/HandOver.h"

#include "engine/director/InputDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Menu;
class Scene;
class Sprite;
}  // namespace engine

class SceneResult : public engine::Layer {
public:
    // A new scene holding a new, built result layer (tag 1).
    static engine::Scene* scene();

    SceneResult() = default;
    ~SceneResult() override = default;
    bool init() override;
    std::string describe() const override { return "SceneResult"; }

    // Input: the two buttons on touch began (every touch is claimed), the back key on release.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void playOpening();
    void afterOpening() {}
    void playClosing() {}
    // Steps of the star sequences.
    void sStar();
    void sStarAll();
    void showFinal();
    void afterClosing();

private:
    engine::Menu* _menu = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _dialogBox = nullptr;
    engine::Sprite* _title = nullptr;
    engine::Sprite* _gameIcons[4] = {};
    engine::Sprite* _upperPanel = nullptr;
    engine::Sprite* _lowerPanel = nullptr;
    engine::Sprite* _greyStars[5] = {};
    engine::Sprite* _goldStars[5] = {};
    engine::Sprite* _playAgainButton = nullptr;
    engine::Sprite* _menuButton = nullptr;
    engine::Sprite* _badges[5] = {};
    engine::LabelTTF* _scoreLabel = nullptr;
    // 0 the menu, 1 to 4 that game.
    int _nextScene = 0;
    // Begun by the first press or back key that leaves: the scene hands over once.
    HandOver _handOver;
};
