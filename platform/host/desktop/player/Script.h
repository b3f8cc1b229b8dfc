// The player's script: events a person would cause, one a line with the clock time they happen at.
// Points are design points. A bad line is refused whole, naming the line and what is wrong.
#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace player {

struct ScriptEvent {
    enum class Kind { Tap, Drag, Key, KeyDown, KeyUp, Background, Foreground, Follow, FailWeb };

    double time = 0;
    Kind kind = Kind::Tap;
    engine::Vec2 from;   // tap, drag
    engine::Vec2 to;     // drag
    double seconds = 0;  // drag
    std::string url;     // follow
    int line = 0;

    // As the timeline shows it: "tap 512 384", "key back", "follow https://...".
    std::string describe() const;
};

// The design frame that script points are given in, and how far beyond it a point may lie: each
// coordinate within the frame's side times the reach, either way from the origin.
inline constexpr float kDesignWidth = 1024;
inline constexpr float kDesignHeight = 768;
inline constexpr float kPointReach = 4;

// The longest line a script holds, in bytes; a longer one is refused before it is read further.
inline constexpr std::size_t kMaxLineBytes = 4096;

// Events in the order they are played: by time, and lines of one time as written. A drag lasts at
// most `until` seconds, the run's length.
bool parseScript(const std::string& text, const std::string& fileName, double until, std::vector<ScriptEvent>& events,
                 std::string& error);
// The file read, then parsed; a file that cannot be read is an error too.
bool loadScript(const std::string& path, double until, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace player
