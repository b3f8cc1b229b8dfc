// The headless player: sets up the engine from the options, starts the host, launches the
// application (or opens a scene by name), then runs frames on the clock, plays the script's
// events, takes the snapshots and prints the timeline until the application ends or --until.
#pragma once

#include "Options.h"
#include "Script.h"

#include <vector>

namespace player {

// The command's exit codes.
enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitBadUsage = 2 };

// The whole command: options and script checked, then the run. Returns the exit code.
int runCommand(const std::vector<std::string>& args);

}  // namespace player
