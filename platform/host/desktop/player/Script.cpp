/*
 * Turns the script's text into a list of timed events, or into one error message that names the
 * file and line. loadScript reads the file and hands its text to parseScript, which walks it line
 * by line, splits each into words, looks the event up in kEvents and lets readArguments check and
 * store its values. The helpers return an empty string for success and otherwise the complaint,
 * which parseScript prefixes with the position. The first bad line ends the parse, so the caller
 * gets either the whole script sorted by time or no events.
 */
#include "Script.h"

#include "Decimal.h"

#include "engine/base/OneLine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace player {

namespace {

// Six significant digits without trailing zeros: 512 gives "512", 0.25 gives "0.25", but 1234567
// gives "1.23457e+06". The text is for messages and the timeline, not for reading a value back
// exactly.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Words of a line up to a comment: "#" starts one at the line's start or after a space, so an
// address with a "#" inside stays whole.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> found;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word.front() == '#') break;
        found.push_back(word);
    }
    return found;
}

// Ties a script word to its kind. A new event also needs a case in readArguments and in
// describe(), and its name in the "unknown event" message, which lists the names by hand.
struct EventName {
    const char* name;
    ScriptEvent::Kind kind;
};
const EventName kEvents[] = {
    {"tap", ScriptEvent::Kind::Tap},
    {"drag", ScriptEvent::Kind::Drag},
    {"key", ScriptEvent::Kind::Key},
    {"key-down", ScriptEvent::Kind::KeyDown},
    {"key-up", ScriptEvent::Kind::KeyUp},
    {"background", ScriptEvent::Kind::Background},
    {"foreground", ScriptEvent::Kind::Foreground},
    {"follow", ScriptEvent::Kind::Follow},
    {"fail-web", ScriptEvent::Kind::FailWeb},
};

// Empty when each coordinate is within reach of the design frame, else what is wrong.
std::string reachable(const double* values, const char* const* what, std::size_t count, const std::string& name,
                      const std::vector<std::string>& args) {
    // Values must come as X, Y pairs: even indexes are held to 1024 * 4 = 4096, odd ones to 768 *
    // 4 = 3072. The bound itself is allowed, so X 4096 passes and Y 3073 is refused.
    for (std::size_t i = 0; i < count; ++i) {
        const double reach = double((i % 2 == 0 ? kDesignWidth : kDesignHeight) * kPointReach);
        if (std::fabs(values[i]) <= reach) continue;
        return std::string(what[i]) + " of \"" + name + "\" is out of reach: design points lie within " +
               number(-reach) + " to " + number(reach) + ", got " + engine::excerpt(args[i], "");
    }
    return "";
}

// The event's arguments, or what is wrong with them.
std::string readArguments(ScriptEvent& event, const std::string& name, const std::vector<std::string>& args,
                          double until) {
    // Must pass before numbers() runs: that loop writes one double for each argument into the
    // caller's fixed array, so a surplus argument would write past its end.
    auto count = [&](std::size_t expected, const char* form) -> std::string {
        if (args.size() == expected) return "";
        return "\"" + name + "\" takes " + form + ", got " + std::to_string(args.size()) +
               (args.size() == 1 ? " value" : " values");
    };
    auto numbers = [&](double* into, const char* const* what) -> std::string {
        for (std::size_t i = 0; i < args.size(); ++i)
            if (!parseDecimal(args[i], into[i]))
                return std::string(what[i]) + " of \"" + name +
                       "\" is not a decimal number: " + engine::excerpt(args[i]);
        return "";
    };
    using Kind = ScriptEvent::Kind;
    switch (event.kind) {
        case Kind::Tap: {
            if (std::string wrong = count(2, "X Y"); !wrong.empty()) return wrong;
            double v[2];
            static const char* const what[] = {"X", "Y"};
            // v is uninitialised until this succeeds, so the reach check has to follow it.
            if (std::string wrong = numbers(v, what); !wrong.empty()) return wrong;
            if (std::string wrong = reachable(v, what, 2, name, args); !wrong.empty()) return wrong;
            event.from = engine::Vec2(float(v[0]), float(v[1]));
            return "";
        }
        case Kind::Drag: {
            if (std::string wrong = count(5, "X1 Y1 X2 Y2 SECONDS"); !wrong.empty()) return wrong;
            double v[5];
            static const char* const what[] = {"X1", "Y1", "X2", "Y2", "SECONDS"};
            if (std::string wrong = numbers(v, what); !wrong.empty()) return wrong;
            // Only the first four values are coordinates; SECONDS has its own range below.
            if (std::string wrong = reachable(v, what, 4, name, args); !wrong.empty()) return wrong;
            // The run's length bounds a drag, and with it the count of its moves.
            if (v[4] < 0 || v[4] > until)
                return "the SECONDS of \"drag\" must be from 0 to the run's length (--until " + number(until) +
                       "), got " + engine::excerpt(args[4], "");
            event.from = engine::Vec2(float(v[0]), float(v[1]));
            event.to = engine::Vec2(float(v[2]), float(v[3]));
            event.seconds = v[4];
            return "";
        }
        // Nothing is stored for a key: "back" is the only one accepted, and describe() writes it
        // as a literal. A second key would need a field in ScriptEvent.
        case Kind::Key:
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (std::string wrong = count(1, "a key name (back)"); !wrong.empty()) return wrong;
            if (args[0] != "back") return "unknown key " + engine::excerpt(args[0]) + " (the keys are: back)";
            return "";
        // Only the count is checked here; parseScript copies the URL into the event afterwards.
        case Kind::Follow: return count(1, "one URL");
        case Kind::Background:
        case Kind::Foreground:
        case Kind::FailWeb: return count(0, "no values");
    }
    return "";
}

}  // namespace

std::string ScriptEvent::describe() const {
    switch (kind) {
        case Kind::Tap: return "tap " + number(from.x) + " " + number(from.y);
        case Kind::Drag:
            return "drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " " +
                   number(seconds);
        case Kind::Key: return "key back";
        case Kind::KeyDown: return "key-down back";
        case Kind::KeyUp: return "key-up back";
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::Follow: return "follow " + url;
        case Kind::FailWeb: return "fail-web";
    }
    return "";
}

// On failure events is left empty and error is set; on success error is not touched. Text with no
// events in it, even an empty one, is a success.
bool parseScript(const std::string& text, const std::string& fileName, double until, std::vector<ScriptEvent>& events,
                 std::string& error) {
    events.clear();
    std::vector<ScriptEvent> parsed;
    // Counts blank and comment lines too, so it matches an editor's numbering. Within this
    // function it hides the number() helper.
    int number = 0;
    for (std::size_t from = 0, end = 0; from < text.size(); from = end + 1) {
        // Without a final newline find() gives npos, which min() cuts to the text's size; from
        // then becomes size + 1 and the loop ends. A newline at the very end adds no extra line.
        end = std::min(text.find('\n', from), text.size());
        ++number;
        // Returns false so that each refusal below is a single return statement.
        auto bad = [&](const std::string& what) {
            error = engine::excerpt(fileName, "") + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        // Measured before it is split, so that a huge line never becomes millions of words.
        if (end - from > kMaxLineBytes)
            return bad("the line is " + std::to_string(end - from) + " bytes long; a line holds at most " +
                       std::to_string(kMaxLineBytes));
        std::string line = text.substr(from, end - from);
        // The carriage return of a CRLF file has already counted towards kMaxLineBytes.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        ScriptEvent event;
        event.line = number;
        if (!parseDecimal(w[0], event.time) || event.time < 0)
            return bad("a line starts with a clock time in decimal seconds, 0 or more; got " + engine::excerpt(w[0]));
        // Guards w[1] and the w.begin() + 2 below, which need at least two words.
        if (w.size() < 2) return bad("the time " + engine::excerpt(w[0], "") + " has no event after it");
        const std::string& name = w[1];
        auto known =
            std::find_if(std::begin(kEvents), std::end(kEvents), [&](const EventName& e) { return name == e.name; });
        if (known == std::end(kEvents))
            return bad("unknown event " + engine::excerpt(name) +
                       " (the events are: tap, drag, key, key-down, key-up, background, foreground, follow, fail-web)");
        event.kind = known->kind;
        std::vector<std::string> args(w.begin() + 2, w.end());
        if (std::string wrong = readArguments(event, name, args, until); !wrong.empty()) return bad(wrong);
        // args[0] exists because readArguments has just required exactly one value.
        if (event.kind == ScriptEvent::Kind::Follow) event.url = args[0];
        parsed.push_back(event);
    }
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    events = std::move(parsed);
    return true;
}

// When the path is a folder or cannot be opened, events keeps what it held before; it is cleared
// only once parseScript starts.
bool loadScript(const std::string& path, double until, std::vector<ScriptEvent>& events, std::string& error) {
    struct stat info;
    // A failed stat is not reported here: the open below fails on a missing file and gives the
    // system's reason.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "--script: " + engine::excerpt(path) + " is a folder, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "--script: cannot read " + engine::excerpt(path) + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on text, not on file, so it goes on to
    // parse as a script without events.
    text << file.rdbuf();
    if (file.bad()) {
        error = "--script: cannot read " + engine::excerpt(path);
        return false;
    }
    return parseScript(text.str(), path, until, events, error);
}

}  // namespace player
