/*
 * Runs the command through the shell, collects its whole output and splits it into lines; the
 * other two functions work on such lines. A status of -1 means that the shell could not be started
 * or did not exit normally.
 */
#include "support/StorybookCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace support {

CommandRun runStorybook(const std::string& arguments) {
    CommandRun run;
    const std::string command = std::string(STORYBOOK_BINARY_DIR) + "/storybook " + arguments + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    std::string text;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, out)) > 0) text.append(chunk, got);
    // Reading to the end comes first, so the child cannot block on a full pipe while this waits
    // for it.
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

std::vector<std::string> withoutIds(const std::vector<std::string>& lines) {
    std::vector<std::string> stripped;
    for (std::string line : lines) {
        const std::size_t id = line.find(" id=");
        // Cuts from the first " id=" to the line's end: "play a.ogg id=12" becomes "play a.ogg".
        if (id != std::string::npos) line.erase(id);
        stripped.push_back(line);
    }
    return stripped;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace support
