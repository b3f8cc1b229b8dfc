// The maker's app catalogue in a web view, reached from the closing scene and the cross-promotion badge.
// Until its own page is built it is an empty layer that others can already hand over to.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SceneMore : public engine::Layer {
public:
    // A new scene holding a new, built layer (no tag).
    static engine::Scene* scene();

    bool init() override;
    std::string describe() const override { return "SceneMore"; }
};
