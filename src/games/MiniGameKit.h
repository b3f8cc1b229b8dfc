// What the mini-games share: pictures loaded by full path under the missing-picture rule, and the
// sparkle burst of a game.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class MiniGameKit {
public:
    MiniGameKit() = delete;

    // The picture at this path from the resource root. A missing one is logged and flagged as any
    // missing picture is, and an empty sprite takes its place.
    static engine::Sprite* pictureByPath(const std::string& path);

    // The engine's flower preset with the texture of that path (through the texture cache), for 1 s,
    // speed 150, life 1 s, at the point, gone by itself once it has finished. Added by the caller.
    static engine::ParticleSystem* sparkleBurst(const std::string& texturePath, engine::Vec2 position);
};
