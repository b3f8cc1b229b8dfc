// PNG output of RGBA images (rows from the top), through libpng: the renderer's snapshots.
#pragma once

#include "engine/scene/Texture.h"

#include <string>
#include <vector>

namespace engine {

// False, with the reason in error, when the image is empty or its sizes and data disagree.
bool encodePng(const Image& image, std::vector<unsigned char>& png, std::string* error = nullptr);
// Written atomically through Files, so a reader never sees half a picture; the folder must exist.
bool writePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine
