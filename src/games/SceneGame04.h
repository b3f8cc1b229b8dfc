// The fourth mini-game, a one-minute quiz: three animal pictures pop up, a voice names one and the
// line "Cari Hewan" with its name is written under them; the child taps it. Right answers earn 10
// points, wrong ones cost 2, and when the clock runs out the result scene shows the score and stars.
#pragma once

#include "games/MiniGameKit.h"
#include "scenekit/HandOver.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class ButtonItem;
class Event;
class LabelTTF;
class Menu;
class RefCounted;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

class SceneGame04 : public engine::Layer {
public:
    static constexpr int kOptions = 3;
    static constexpr int kAnimals = 10;

    // A new scene holding a new, built quiz layer (tag 1).
    static engine::Scene* scene();
    // The stars a final score earns.
    static int starsForScore(int score);

    SceneGame04() = default;
    ~SceneGame04() override = default;
    bool init() override;
    std::string describe() const override { return "SceneGame04"; }

    // Input.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void defaultButtonCallback(engine::RefCounted* sender);

    // The round's steps.
    void playOpening();
    void generateSoal();
    void showBenar(int option);
    void showSalah(int option);
    void unfreeze();
    void updateTimer(float delta);
    void afterClosing();
    void playClosing() {}
    void afterOpening() {}

private:
    void showScore();
    // The time-up's hand-over, which a hand-over to the menu already under way replaces.
    void afterTimeUp();

    // Children of the layer (the home button is the menu's, the labels the panels').
    engine::Menu* _menu = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _options[kOptions] = {};
    engine::Sprite* _scorePanel = nullptr;
    engine::Sprite* _timerPanel = nullptr;
    engine::ButtonItem* _homeButton = nullptr;

    bool _frozen = false;
    int _endState = MiniGameKit::kEndToMenu;
    engine::Vec2 _optionPos[kOptions];
    const char* _pictureFiles[kAnimals] = {};
    const char* _animalNames[kAnimals] = {};
    const char* _voiceFiles[kAnimals] = {};
    int _animalCount = 0;
    int _timeLeft = 0;
    int _score = 0;
    int _answer = 0;
    engine::LabelTTF* _timerLabel = nullptr;
    engine::LabelTTF* _scoreLabel = nullptr;
    engine::LabelTTF* _questionLabel = nullptr;

    // Begun by the home button or the back key; taken by the one hand-over, also the time-up one.
    HandOver _handOver;
};
