// What the mini-games share beyond the scene kit: the names of their end states, and the sparkle
// burst of a game.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class ParticleSystem;
}  // namespace engine

class MiniGameKit {
public:
    MiniGameKit() = delete;

    // What a game's `endState` holds: where its `afterClosing` goes.
    enum EndState : int { kEndToMenu = 0, kEndToResult = 1 };

    // The engine's flower preset with the texture of that path (through the texture cache), for 1 s,
    // speed 150, life 1 s, at the point, gone by itself once it has finished. Added by the caller.
    static engine::ParticleSystem* sparkleBurst(const std::string& texturePath, engine::Vec2 position);
};
