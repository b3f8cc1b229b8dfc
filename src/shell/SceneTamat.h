// The closing scene after the last story page. Until its own dialog and ending song are built it is
// an empty layer that page 9 can already turn to.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SceneTamat : public engine::Layer {
public:
    // A new scene holding a new, built closing layer (tag 1).
    static engine::Scene* scene();

    bool init() override;
    std::string describe() const override { return "SceneTamat"; }
};
