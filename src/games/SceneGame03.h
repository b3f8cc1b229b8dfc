// The sticker game, a mini-game that the result scene's play-again can reopen. Until its own
// round is built it is an empty layer that the result scene can already hand over to.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SceneGame03 : public engine::Layer {
public:
    // A new scene holding a new, built layer (tag 1).
    static engine::Scene* scene();

    bool init() override;
    std::string describe() const override { return "SceneGame03"; }
};
