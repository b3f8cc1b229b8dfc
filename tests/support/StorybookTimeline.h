// The storybook command's timeline read back for the road tests: the exit status, the lines, and each
// line as its clock time, kind and detail.
#pragma once

#include "engine/base/Recorder.h"

#include <string>
#include <vector>

namespace support {

struct StorybookTimeline {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<engine::Record> records;

    // The records of one kind, optionally only those whose detail starts with the prefix.
    std::vector<engine::Record> of(const std::string& kind, const std::string& prefix = "") const;
    // The whole timeline, for failure messages.
    std::string text() const;
};

// Runs the built storybook command with the arguments and reads its timeline.
StorybookTimeline runTimeline(const std::string& arguments);

}  // namespace support
