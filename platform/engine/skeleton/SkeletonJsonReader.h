// Reads skeleton data from a skeletal animation's JSON file at a scale: positions, lengths and
// attachment sizes are multiplied by it. Every picture attachment must find its region through the
// attachment loader. Reading and the reader's disposal are journalled.
#pragma once

#include "engine/skeleton/SkeletonAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>

namespace engine {

class SkeletonJsonReader {
public:
    // Nesting of the JSON deeper than this is refused.
    static constexpr int kMaxDepth = 64;

    explicit SkeletonJsonReader(SkeletonAttachmentLoader* loader);
    ~SkeletonJsonReader();
    SkeletonJsonReader(const SkeletonJsonReader&) = delete;
    SkeletonJsonReader& operator=(const SkeletonJsonReader&) = delete;

    void setScale(float scale) { _scale = scale; }
    float getScale() const { return _scale; }

    // The data of the file (a relative path resolves through Files), autoreleased; null, with
    // the reason in getError() and a log line, when it cannot be read or is malformed.
    SkeletonData* readSkeletonDataFile(const std::string& path);
    SkeletonData* readSkeletonData(const std::string& json, const std::string& path);
    const std::string& getError() const { return _error; }

private:
    RefPtr<SkeletonAttachmentLoader> _loader;
    float _scale = 1;
    std::string _error;
};

}  // namespace engine
