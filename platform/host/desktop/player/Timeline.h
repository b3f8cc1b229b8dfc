// The timeline the player prints: every journal record as one line of standard output, the clock
// time with three decimals right-aligned in eight columns, the kind, and the detail.
#pragma once

#include "engine/base/Recorder.h"

#include <string>

namespace player {

// "   9.400 scene replace SceneMenu via fade 1.000"; control characters in the detail are escaped,
// so every record stays on one line.
std::string timelineLine(const engine::Record& record);

// Prints each record as it is made, until stopped.
void startTimeline();
void stopTimeline();

}  // namespace player
