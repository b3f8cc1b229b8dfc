// The stage the game tests play on: fresh asset and writable folders holding the pictures a test
// names and every sound the mini-games and the result scene play, the store set up as at launch,
// and a harness. Finders pick the nodes a person sees by their picture.
#pragma once

#include "support/BookFolders.h"
#include "support/Harness.h"

#include "engine/base/Recorder.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class ButtonItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace games {

using support::Picture;

class GameStage {
public:
    explicit GameStage(const std::vector<Picture>& pictures);

    // Sprites showing the picture (a path under the assets), in drawing order, button images excepted.
    std::vector<engine::Sprite*> sprites(const std::string& picture) const;
    engine::Sprite* sprite(const std::string& picture, std::size_t index = 0) const;
    // The menu item whose normal image shows the picture.
    engine::ButtonItem* button(const std::string& picture) const;
    std::vector<engine::ParticleSystem*> bursts() const;

    // Effects played, as "sfx/name" without the extension, with their times.
    std::vector<support::PlayedSound> effects() const;
    std::vector<std::string> effectNames() const;
    // Effects played in the clock range [from, to).
    std::vector<std::string> effectNamesBetween(double from, double to) const;
    // Host calls whose detail holds the text.
    std::size_t hostCalls(const std::string& part) const;
    // The scene changes after the first scene ran ("replace NAME via KIND DURATION").
    std::vector<std::string> sceneChanges() const;

    support::BookFolders folders;
    support::Harness harness;
};

// Every sound the three scenes play, with its path under the assets.
const std::vector<std::string>& gameSounds();

}  // namespace games
