// The goodbye scene that ends the application, reached from the menu's exit panel and the
// cross-promotion exit dialog. Until it is built it is an empty layer that others can hand over to.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SceneBye : public engine::Layer {
public:
    // A new scene holding a new, built layer (tag 1).
    static engine::Scene* scene();

    bool init() override;
    std::string describe() const override { return "SceneBye"; }
};
