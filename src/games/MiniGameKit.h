// What the mini-games share beyond the scene kit: the names of their end states, their one way out
// to the menu or the result scene, and the sparkle burst of a game.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Transition.h"

#include <functional>
#include <string>

class HandOver;

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class MiniGameKit {
public:
    MiniGameKit() = delete;

    // What a game's `_endState` holds: where its `afterClosing` goes.
    enum EndState : int { kEndToMenu = 0, kEndToResult = 1 };

    // How a game's next scene comes in: the menu through a fade, the result scene through the tiled
    // fade from a corner, both taking the same time.
    struct Exit {
        double seconds;
        engine::TileFadeTransition::Corner resultFrom;
    };

    // A game's hand-over, taken once through its guard: the home button's bounce and the round's end
    // may both arrive, and every call after the first does nothing. The effects, the music, the
    // layer's actions and its timers stop, so that a scene on its way out neither plays nor ticks;
    // then the menu comes in, or "sfx/timering" plays, `writeResults` (if any) writes the round's
    // results and the result scene comes in. Any other end state only stops.
    static void leave(engine::Node* layer, HandOver& handOver, int endState, Exit exit,
                      const std::function<void()>& writeResults = nullptr);

    // The engine's flower preset with the texture of that path (through the texture cache), for 1 s,
    // speed 150, life 1 s, at the point, gone by itself once it has finished. Added by the caller.
    static engine::ParticleSystem* sparkleBurst(const std::string& texturePath, engine::Vec2 position);
};
