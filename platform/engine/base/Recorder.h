// The engine's journal of what a person would see or hear: scene changes, sounds, host calls,
// downloads, log lines. Each record carries the frame clock's time. Tests read it; the desktop
// player prints it as the timeline. Safe to use from any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Record {
    double time = 0;
    std::string
        kind;  // "scene", "music", "effect", "host", "http", "download", "url", "message", "web", "input", "log", ...
    std::string detail;
};

class Recorder {
public:
    static void add(const std::string& kind, const std::string& detail);
    static std::vector<Record> all();
    static std::vector<Record> ofKind(const std::string& kind);
    static void clear();

    // One listener (the player's timeline); called in record order, on the recording thread.
    static void setListener(std::function<void(const Record&)> listener);
};

// Text in double quotes, for record details.
std::string quoted(const std::string& text);

}  // namespace engine
