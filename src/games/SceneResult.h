// The scene that closes every round of the mini-games. Until its own layout is built it is an empty
// layer that the games can already hand over to.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SceneResult : public engine::Layer {
public:
    // A new scene holding a new, built result layer (tag 1).
    static engine::Scene* scene();

    bool init() override;
    std::string describe() const override { return "SceneResult"; }
};
