// Page 7 of the story. Until the page is built it is an empty layer that page 6 can already turn to.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SceneRead07 : public engine::Layer {
public:
    // A new scene holding a new, built page 7 (tag 1).
    static engine::Scene* scene();

    bool init() override;
    std::string describe() const override { return "SceneRead07"; }
};
