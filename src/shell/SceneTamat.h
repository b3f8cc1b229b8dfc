// The closing scene after the last story page: the closing dialog while the ending song plays once,
// then on to the more-apps scene by the close button, the back key or, in automatic mode, by itself
// after 77.5 s. Leaving asks for an interstitial ad.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

class SceneTamat : public engine::Layer {
public:
    // A new scene holding a new, built closing layer (tag 1).
    static engine::Scene* scene();

    SceneTamat() = default;
    ~SceneTamat() override = default;
    bool init() override;
    std::string describe() const override { return "SceneTamat"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void playOpening();
    void afterOpening();
    void closeScene();

private:
    engine::Sprite* _background = nullptr;
    engine::Sprite* _dialog = nullptr;
    engine::Sprite* _closeButton = nullptr;
    bool _songPlaying = false;
    // A close press (tap or back key) has begun; later ones are ignored.
    bool _closePressed = false;
    // closeScene has run: the scene leaves once, whichever of the press and the wait ends first.
    bool _closed = false;
};
