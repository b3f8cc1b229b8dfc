/*
 * Takes the lines and status of a finished command run and adds a parsed record for each line that
 * reads as a timeline entry. Running the process is left to runStorybook; this code only
 * interprets its output, and of() filters the records in their printed order.
 */
#include "support/StorybookTimeline.h"

#include "support/StorybookCommand.h"

#include <cstdlib>

namespace support {

namespace {

// "   1.000 kind detail": the time right-aligned in eight columns, then the kind and the detail.
bool readLine(const std::string& line, engine::Record& record) {
    // The layout is fixed: eight columns of time, a blank, then the kind. The length check comes
    // first, so column 8 exists when it is read.
    if (line.size() < 10 || line[8] != ' ') return false;
    char* end = nullptr;
    const std::string time = line.substr(0, 8);
    record.time = std::strtod(time.c_str(), &end);
    if (end == time.c_str()) return false;
    // Without a second blank the rest of the line is the kind and the detail is empty.
    const std::size_t space = line.find(' ', 9);
    record.kind = line.substr(9, space == std::string::npos ? std::string::npos : space - 9);
    record.detail = space == std::string::npos ? "" : line.substr(space + 1);
    return true;
}

}  // namespace

std::vector<engine::Record> StorybookTimeline::of(const std::string& kind, const std::string& prefix) const {
    std::vector<engine::Record> found;
    for (const engine::Record& record : records)
        if (record.kind == kind && record.detail.rfind(prefix, 0) == 0) found.push_back(record);
    return found;
}

std::string StorybookTimeline::text() const { return joined(lines); }

StorybookTimeline runTimeline(const std::string& arguments) {
    const CommandRun run = runStorybook(arguments);
    StorybookTimeline timeline;
    timeline.status = run.status;
    timeline.lines = run.lines;
    for (const std::string& line : run.lines) {
        engine::Record record;
        // Other output is left out of the records but stays in lines.
        if (readLine(line, record)) timeline.records.push_back(record);
    }
    return timeline;
}

}  // namespace support
