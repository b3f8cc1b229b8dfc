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
    engine::Sprite* splashZelvoWorks = nullptr;
    engine::Sprite* tazuBackground = nullptr;
    engine::Sprite* glowPreviewScene = nullptr;
    engine::Sprite* tazuTali = nullptr;
    engine::Sprite* tazuBintang = nullptr;
    engine::Sprite* tazuChara = nullptr;
    engine::Sprite* tazuMata = nullptr;
    engine::Sprite* tazuTitle = nullptr;
    engine::Sprite* logoZelvo = nullptr;
};
