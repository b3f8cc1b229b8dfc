// One story page on the demo assets, driven as the phone drives it: the story mode set as the
// menu's automatic or read button sets it, the scene run on a harness, and what a person sees and
// hears read back: the page's sprites by picture, its labels, and the effects played.
#pragma once

#include "support/Harness.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class Layer;
class Scene;
class Sprite;
}  // namespace engine

namespace support {

class StoryStage {
public:
    enum class Mode { Read, Automatic };
    explicit StoryStage(Mode mode = Mode::Read);
    ~StoryStage();
    StoryStage(const StoryStage&) = delete;
    StoryStage& operator=(const StoryStage&) = delete;

    Harness& harness() { return _harness; }
    // Runs the scene as the first one.
    void open(engine::Scene* scene);
    // The layer of the scene that runs (during a transition, of the one coming in).
    engine::Layer* page() const;

    // The page's sprites showing the picture (a path under "gfx/"), in drawing order; `first` takes
    // the first of them, null when there is none.
    std::vector<engine::Sprite*> sprites(const std::string& picture) const;
    engine::Sprite* sprite(const std::string& picture) const;
    // The four narration lines, top to bottom.
    std::vector<engine::LabelTTF*> lines() const;

    // An effect as the journal has it: its time and its sound's name without folder root, extension
    // or id ("sfx/Shared/Cling2").
    struct Sound {
        double time;
        std::string name;
    };
    std::vector<Sound> effects() const;
    std::vector<Sound> effectsBetween(double from, double to) const;

private:
    TempFolder _writable;
    Harness _harness;
};

}  // namespace support
