/*
 * Runs the command, keeps every line of its output and also parses the lines that have the
 * timeline's shape into records. Lines of another shape stay in the text only, so records can be
 * fewer than lines and their indexes need not match.
 */
#include "support/StorybookRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace support {

namespace {

// "   1.000 kind detail": the time right-aligned in eight columns, then the kind and the detail.
bool readLine(const std::string& line, engine::Record& record) {
    // Column 8 must be the blank after the time, and a kind must begin at column 9. In "  12.500
    // effect play a" the time fills columns 0 to 7, the next blank is at 15, and the kind is the
    // 15 - 9 = 6 characters "effect".
    if (line.size() < 10 || line[8] != ' ') return false;
    char* end = nullptr;
    const std::string time = line.substr(0, 8);
    record.time = std::strtod(time.c_str(), &end);
    // strtod moved nowhere, so the eight columns hold no number.
    if (end == time.c_str()) return false;
    const std::size_t space = line.find(' ', 9);
    record.kind = line.substr(9, space == std::string::npos ? std::string::npos : space - 9);
    record.detail = space == std::string::npos ? "" : line.substr(space + 1);
    return true;
}

}  // namespace

std::vector<engine::Record> StorybookRun::of(const std::string& kind, const std::string& prefix) const {
    std::vector<engine::Record> found;
    for (const engine::Record& record : records)
        if (record.kind == kind && record.detail.rfind(prefix, 0) == 0) found.push_back(record);
    return found;
}

std::string StorybookRun::text() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

StorybookRun runStorybook(const std::string& arguments) {
    StorybookRun run;
    const std::string command = std::string(STORYBOOK_BINARY_DIR) + "/storybook " + arguments + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    std::string text;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, out)) > 0) text.append(chunk, got);
    const int status = ::pclose(out);
    // A child ended by a signal has no exit status and reads as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
        engine::Record record;
        if (readLine(line, record)) run.records.push_back(record);
    }
    return run;
}

}  // namespace support
