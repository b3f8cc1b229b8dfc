/*
 * Formats printf-style messages, strips their trailing newlines and hands each one to a single
 * writer. The writer sends it to standard error if enabled, then to each open capture, then to the
 * recorder. Only the standard error copy is escaped; the others get the message text without
 * priority or tag. One mutex guards the captures, which are keyed by id.
 */
#include "engine/base/Log.h"

#include "engine/base/OneLine.h"
#include "engine/base/Recorder.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct Captures {
    std::mutex mutex;
    std::size_t nextId = 1;
    std::map<std::size_t, std::vector<std::string>> open;
};
// Allocated once and never deleted, so logging or ending a capture during static destruction still
// finds a live mutex and map.
Captures& captures() {
    static Captures* instance = new Captures;
    return *instance;
}
std::atomic<bool> toStandardError{true};

// Measures first, then prints. The first pass uses up its argument list, hence the copy. Empty
// output and a formatting error both give an empty string.
std::string format(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(std::size_t(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

void write(const char* priority, const char* tag, const std::string& message) {
    // A message may carry outside text (a path, a name) that its caller did not escape: on a
    // terminal no byte of it may act as a control.
    if (toStandardError) std::fprintf(stderr, "%s/%s: %s\n", priority, tag, oneLine(message).c_str());
    {
        // The lock ends with this block, before the recorder runs: a listener called from there
        // may log again, which would deadlock on this non-recursive mutex.
        Captures& c = captures();
        std::lock_guard<std::mutex> lock(c.mutex);
        for (auto& [id, lines] : c.open) lines.push_back(message);
    }
    Recorder::add("log", message);
}

const char* priorityName(int priority) {
    switch (priority) {
        case ANDROID_LOG_VERBOSE: return "V";
        case ANDROID_LOG_DEBUG: return "D";
        case ANDROID_LOG_INFO: return "I";
        case ANDROID_LOG_WARN: return "W";
        case ANDROID_LOG_ERROR: return "E";
        default: return "?";
    }
}
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string message = format(fmt, args);
    va_end(args);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    write("D", "engine", message);
}

int androidLogPrint(int priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string message = format(fmt, args);
    va_end(args);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    write(priorityName(priority), tag ? tag : "", message);
    // Counts the bytes left after stripping: "ab\n" returns 2.
    return int(message.size());
}

LogCapture::LogCapture() {
    Captures& c = captures();
    std::lock_guard<std::mutex> lock(c.mutex);
    _id = c.nextId++;
    // Indexing creates the empty entry that marks this capture as open.
    c.open[_id];
}

LogCapture::~LogCapture() {
    Captures& c = captures();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.open.erase(_id);
}

std::vector<std::string> LogCapture::lines() const {
    Captures& c = captures();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.open[_id];
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences, on a copy taken under the lock.
std::size_t LogCapture::count(const std::string& fragment) const {
    std::size_t n = 0;
    for (const std::string& line : lines())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    Captures& c = captures();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.open[_id].clear();
}

void setLogToStandardError(bool enabled) { toStandardError = enabled; }

}  // namespace engine
