// The storybook command run as a child process for the road tests: its exit status and the
// timeline it printed, one line a string (standard error is dropped).
#pragma once

#include <string>
#include <vector>

namespace support {

struct CommandRun {
    int status = -1;
    std::vector<std::string> lines;
};

// The arguments go to the built command as they are, through the shell.
CommandRun runStorybook(const std::string& arguments);

}  // namespace support
