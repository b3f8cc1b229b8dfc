// The built storybook command run as a child process with its arguments, for tests that read its
// timeline: the exit status and the lines of standard output (standard error is dropped).
#pragma once

#include <string>
#include <vector>

namespace support {

struct CommandRun {
    int status = -1;
    std::vector<std::string> lines;
};

// The arguments go through the shell as they are written.
CommandRun runStorybook(const std::string& arguments);

// The lines without their effect ids, which depend on every sound before them.
std::vector<std::string> withoutIds(const std::vector<std::string>& lines);

// The lines as one text, for failure messages.
std::string joined(const std::vector<std::string>& lines);

}  // namespace support
