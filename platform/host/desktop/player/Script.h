// The player's script: events a person would cause, one a line with the clock time they happen at.
// Points are design points. A bad line is refused whole, naming the line and what is wrong.
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace player {

struct ScriptEvent {
    enum class Kind { Tap, Drag, Key, KeyDown, KeyUp, Background, Foreground, Follow, FailWeb };

    double time = 0;
    Kind kind = Kind::Tap;
    engine::Vec2 from;      // tap, drag
    engine::Vec2 to;        // drag
    double seconds = 0;     // drag
    std::string url;        // follow
    int line = 0;

    // As the timeline shows it: "tap 512 384", "key back", "follow https://...".
    std::string describe() const;
};

// Events in the order they are played: by time, and lines of one time as written.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>& events,
                 std::string& error);
// The file read, then parsed; a file that cannot be read is an error too.
bool loadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace player
