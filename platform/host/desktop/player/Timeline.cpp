/*
 * Prints journal records as they arrive: startTimeline installs a listener that formats each
 * through timelineLine and writes it to standard output, and stopTimeline removes it.
 */
#include "Timeline.h"

#include "engine/base/OneLine.h"

#include <cstdio>

namespace player {

std::string timelineLine(const engine::Record& record) {
    char time[32];
    // Eight is a minimum width: 12345.678 takes nine columns and shifts the rest.
    std::snprintf(time, sizeof time, "%8.3f", record.time);
    std::string line(time);
    line += ' ';
    line += engine::oneLine(record.kind);
    if (!record.detail.empty()) {
        line += ' ';
        line += engine::oneLine(record.detail);
    }
    return line;
}

void startTimeline() {
    // A line at a time, so nothing printed is lost when the application crashes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Recorder::setListener([](const engine::Record& record) {
        std::string line = timelineLine(record);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    });
}

void stopTimeline() {
    // Detached before the flush, so the flush covers every line the listener wrote.
    engine::Recorder::setListener(nullptr);
    std::fflush(stdout);
}

}  // namespace player
