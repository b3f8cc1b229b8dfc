// The hub of the book, from which the child opens a story page or a mini-game. Until its own layout
// is built it is an empty layer that the splash and the pages can already hand over to.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SceneMenu : public engine::Layer {
public:
    // A new scene holding a new, built menu layer (tag 1).
    static engine::Scene* scene();

    bool init() override;
    std::string describe() const override { return "SceneMenu"; }
};
