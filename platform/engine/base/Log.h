// The engine log and the Android-log stand-in. Both write one line to standard error with a
// priority and a tag, its control bytes escaped, and record it as a "log" record; LogCapture
// collects lines for tests as they were given.
#pragma once

#include <string>
#include <vector>

namespace engine {

// printf-style, like the engine's own log; a trailing newline is not needed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum AndroidLogPriority {
    ANDROID_LOG_VERBOSE = 2,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR
};
int androidLogPrint(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Collects every log line (the message text only) written while it lives. Thread safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    std::size_t count(const std::string& fragment) const;
    void clear();

private:
    std::size_t _id;
};

// Whether log lines also go to standard error (on by default; quiet benchmarks turn it off).
void setLogToStandardError(bool enabled);

}  // namespace engine
