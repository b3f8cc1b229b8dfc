// Writes small PNG and JPEG pictures for tests of textures, sprites and everything that draws them:
// exact sizes, chosen pixels, the PNG colour kinds that pictures come in, and damaged files.
#pragma once

#include "engine/base/Color.h"

#include <functional>
#include <string>

namespace support {

using PixelFunction = std::function<engine::Rgba(int x, int y)>;  // y counts from the top

enum class PngKind { Rgba, Rgb, Gray, GrayAlpha, Palette, PaletteWithTransparency, Rgba16, Interlaced };

// False when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const PixelFunction& pixel, PngKind kind = PngKind::Rgba);
bool writePng(const std::string& path, int width, int height, engine::Rgba color = {200, 100, 50, 255},
              PngKind kind = PngKind::Rgba);
// A baseline JPEG of one colour; gray writes a one-component picture.
bool writeJpeg(const std::string& path, int width, int height, engine::Rgb color = {40, 160, 220}, bool gray = false,
               int quality = 95);

// Whole-file helpers for damaging pictures.
std::string readBytes(const std::string& path);
bool writeBytes(const std::string& path, const std::string& bytes);

}  // namespace support
