// The first scene of every run: the maker's splash picture for 4 s, then the mascot with a title
// pop, a turning glow and an eye blink, and at 9.4 s a 1 s fade to the menu. It takes no input.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class SceneSplash : public engine::Layer {
public:
    // A new scene holding a new, built splash layer (tag 1).
    static engine::Scene* scene();

    SceneSplash() = default;
    ~SceneSplash() override = default;
    bool init() override;
    std::string describe() const override { return "SceneSplash"; }

    // The timeline's steps.
    void sTazu();
    void animateTitle();
    void animateGlow();
    void animateEye();
    void changeScene();

private:
    // Children of the layer.
    engine::Sprite* _splashZelvoWorks = nullptr;
    engine::Sprite* _tazuBackground = nullptr;
    engine::Sprite* _glowPreviewScene = nullptr;
    engine::Sprite* _tazuTali = nullptr;
    engine::Sprite* _tazuBintang = nullptr;
    engine::Sprite* _tazuChara = nullptr;
    engine::Sprite* _tazuMata = nullptr;
    engine::Sprite* _tazuTitle = nullptr;
    engine::Sprite* _logoZelvo = nullptr;
};
