// Checks that every story page's own test makes the same way: each tap region starts its animation
// with its sounds and is ready again when its finish step runs, every animation leaves the figures
// as they were built, and a run of sounds matches the page's schedule.
#pragma once

#include "support/StoryStage.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Sprite.h"

#include <span>
#include <string>
#include <vector>

namespace pagecheck {

constexpr double kFrame = 1.0 / 60;

// A sound expected at a time (from the animation's start, or on the clock).
struct Cue {
    double at;
    const char* name;
};

// A tap inside one region only, the sounds its animation plays, and when its finish step runs.
struct TapCase {
    engine::Vec2 at;
    std::vector<Cue> sounds;
    double finish;
};

// What a sprite shows of where it is and how it looks.
struct Pose {
    engine::RefPtr<engine::Sprite> sprite;  // kept even when a fault drops the page
    engine::Vec2 position;
    float rotation;
    float scale;
    int opacity;
    bool visible;
};
// Every sprite of the page that runs no endless loop, as it stands now.
std::vector<Pose> stillPoses(support::StoryStage& stage);
// Compares the sprites with an earlier pose; `what` names the case in failures.
void expectPoses(const std::vector<Pose>& before, const std::string& what);

// Each case in turn, on a page in read mode with the voice off: the tap starts the sounds on time, a second tap one
// frame before the finish step starts nothing, a tap just after it starts the animation again,
// and every still sprite is back where it was built once the animation is over.
void checkTapAnimations(support::StoryStage& stage, std::span<const TapCase> cases);

// The effects between the two clock times are exactly these, each within a frame of its time.
void expectSounds(const support::StoryStage& stage, double from, double to, std::span<const Cue> expected);

// The UTF-8 text's length in characters.
std::size_t characters(const std::string& text);

}  // namespace pagecheck
