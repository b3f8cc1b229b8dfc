// The frame list of a texture pack: a property list naming each picture packed on one sheet with its
// rectangle (pixels from the sheet's top-left corner), offset, rotated flag and source size. The
// sprite-frame cache loads packs through it; the list formats 0 to 3 are read.
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {

struct TexturePackFrame {
    std::string name;
    Rect rect;    // where the picture lies on the sheet, its size as it is shown
    Vec2 offset;  // of the trimmed picture's centre from the source picture's centre
    bool rotated = false;
    Size sourceSize;  // the picture before it was trimmed
};

class TexturePack {
public:
    // Frames in name order, and the sheet named in the list's metadata ("" when it names none).
    // False, with the reason in error, when the list is unreadable or a frame is malformed.
    static bool read(const std::string& plistPath, std::vector<TexturePackFrame>& frames, std::string& sheet,
                     std::string& error);
};

}  // namespace engine
