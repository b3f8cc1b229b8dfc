// The skeleton programs' folder with its page picture, and the atlas the JSON program reads its
// attachments from (the atlas program's seed too).
#pragma once

#include "FuzzKit.h"

#include "engine/draw/PngWriter.h"
#include "engine/scene/Texture.h"

namespace fuzz {

inline constexpr const char* kSkeletonAtlas =
    "\n"
    "hero.png\n"
    "size: 64,64\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "head\n"
    "  rotate: false\n"
    "  xy: 2, 2\n"
    "  size: 20, 10\n"
    "  orig: 20, 10\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "arm\n"
    "  rotate: true\n"
    "  xy: 30, 2\n"
    "  size: 8, 16\n"
    "tail\n"
    "bounds: 1, 2, 3, 4\n";

inline std::string skeletonFolder() {
    static const std::string folder = [] {
        const std::string made = scratchFolder() + "skeleton/";
        engine::Files::makeFolder(made);
        engine::Image page;
        page.width = page.height = 64;
        page.rgba.assign(std::size_t(64) * 64 * 4, 200);
        if (!engine::writePng(made + "hero.png", page)) std::abort();
        return made;
    }();
    return folder;
}

}  // namespace fuzz
