// The last scene of a run: the brand mascot pops in over the notification background, the music
// stops, and 2 s after the build the application ends. Touches and keys change nothing.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

class SceneBye : public engine::Layer {
public:
    // A new scene holding a new, built goodbye layer (tag 1).
    static engine::Scene* scene();

    SceneBye() = default;
    ~SceneBye() override = default;
    bool init() override;
    std::string describe() const override { return "SceneBye"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void playOpening();
    void exitApp();
    // Nothing calls these; the scene never hands over.
    void playClosing() {}
    void afterOpening() {}
    void afterClosing() {}

private:
    engine::Sprite* _background = nullptr;
    engine::Sprite* _mascot = nullptr;
};
