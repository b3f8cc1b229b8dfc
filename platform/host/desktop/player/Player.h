// The headless player: sets up the engine from the options, starts the host, launches the
// application (or opens a scene by name), then runs frames on the clock, plays the script's
// events, takes the snapshots and prints the timeline until the application ends or --until.
#pragma once

#include "Options.h"
#include "Script.h"

#include <vector>

namespace player {

// The command's exit codes; a run ended by SIGINT or SIGTERM exits with kExitSignalled plus the
// signal's number, as a shell reports a command that the signal killed.
enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitBadUsage = 2, kExitSignalled = 128 };

// The whole command: options and script checked, then the run. Returns the exit code.
int runCommand(const std::vector<std::string>& args);

}  // namespace player
