// One run of the storybook command, as the road tests make it: its exit status and its timeline,
// each line read back into the clock time, the kind and the detail.
#pragma once

#include "engine/base/Recorder.h"

#include <string>
#include <vector>

namespace support {

struct StorybookRun {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<engine::Record> records;

    // The records of one kind, optionally only those whose detail starts with the prefix.
    std::vector<engine::Record> of(const std::string& kind, const std::string& prefix = "") const;
    // The whole timeline, for failure messages.
    std::string text() const;
};

// Runs build/storybook with the arguments (standard error dropped).
StorybookRun runStorybook(const std::string& arguments);

}  // namespace support
