// What the mini-games and the result scene share: the press bounce a button runs before it acts,
// pictures loaded by full path under the missing-picture rule, and the sparkle burst of a game.
#pragma once

#include "engine/base/Geometry.h"

#include <initializer_list>
#include <string>

namespace engine {
class ParticleSystem;
class Sequence;
class Sprite;
class TimedAction;
}  // namespace engine

class MiniGameKit {
public:
    MiniGameKit() = delete;

    // The squash a pressed button runs (0.5 s: scale 1.3, 0.5, 1.0, 0.7, 1.0), then the given steps.
    static engine::Sequence* pressBounce(std::initializer_list<engine::TimedAction*> then);

    // The picture at this path from the resource root. A missing one is logged and flagged as any
    // missing picture is, and an empty sprite takes its place.
    static engine::Sprite* pictureByPath(const std::string& path);

    // The engine's flower preset with the texture of that path (through the texture cache), for 1 s,
    // speed 150, life 1 s, at the point, gone by itself once it has finished. Added by the caller.
    static engine::ParticleSystem* sparkleBurst(const std::string& texturePath, engine::Vec2 position);
};
