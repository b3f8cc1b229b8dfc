// The parental gate in front of the parents' page: three word prompts drawn anew at each build,
// five objects to pick them from in the prompts' order, three answer slots, undo, and an open button
// once the right three are picked. The close button and the back key lead back to the menu.
#pragma once

#include "scenekit/HandOver.h"

#include "engine/scene/Layer.h"

#include <initializer_list>

namespace engine {
class Node;
class Scene;
class TimedAction;
class Sprite;
class Touch;
class Event;
enum class KeyCode : int;
}  // namespace engine

class ScenePersetujuan : public engine::Layer {
public:
    // A new scene holding a new, built gate layer (tag 1).
    static engine::Scene* scene();

    ScenePersetujuan() = default;
    ~ScenePersetujuan() override = default;
    bool init() override;
    std::string describe() const override { return "ScenePersetujuan"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void playOpening();
    void afterOpening();
    void unfreeze();

    // The last steps of the five choices' presses, choice 1 to 5.
    void ButtonChooseACallback();
    void ButtonChooseBCallback();
    void ButtonChooseCCallback();
    void ButtonChooseDCallback();
    void ButtonChooseECallback();
    void ButtonUndoCallback();
    void cek();
    void ButtonCloseCallback();
    void ButtonOpenCallback();
    void playClosing();
    void afterClosing();

private:
    static constexpr int kSlots = 3;
    static constexpr int kChoices = 5;

    // Choice k (1 to 5) picked: into the next slot, then the gate is brought in line.
    void pick(int k);
    // The bounce every gate press runs on its node before its last steps.
    void runPress(engine::Node* node, std::initializer_list<engine::TimedAction*> lastSteps);
    bool hits(const engine::Node* node, engine::Touch* touch) const;

    engine::Sprite* _background = nullptr;
    engine::Sprite* _answerSlots[kSlots] = {};
    engine::Sprite* _prompts[kSlots] = {};
    engine::Sprite* _closeButton = nullptr;
    engine::Sprite* _undoButton = nullptr;
    engine::Sprite* _openButton = nullptr;
    engine::Sprite* _choices[kChoices] = {};  // choice k at index k - 1
    engine::Sprite* _dialog = nullptr;
    engine::Sprite* _pictureBoard = nullptr;
    engine::Sprite* _title = nullptr;

    bool _frozen = true;
    int _nextScene = 0;
    int _targets[kSlots] = {-1, -1, -1};
    int _picks[kSlots] = {-1, -1, -1};
    int _pickCount = 0;
    int _lastPick = -1;
    bool _choicesReady = true;
    bool _choiceFree[kChoices] = {true, true, true, true, true};
    // Begun by the close or open press (or the back key's): the gate then takes no more input, so
    // it hands over once even though the open press clears `_frozen` after the fade has begun.
    HandOver _handOver;
};
