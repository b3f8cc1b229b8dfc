// A decoded picture: RGBA8 pixels, rows from the top, with straight (not premultiplied) alpha, so a
// pixel reads back as the file stored it. PNG and JPEG files are decoded with libpng and libjpeg;
// the kind is told by the file's first bytes, not by its name. Sprites, particles and the renderer
// use it; pictures of the package come through the TextureCache.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels of one decoded picture.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

class Texture : public RefCounted {
public:
    // Pictures wider or higher than this, or with more pixels in all, are refused rather than
    // allocated: the book's design frame is 1024 x 768, and a damaged header (or a picture from the
    // network) must not ask for more. So is a file plainly too short for the size it claims.
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxPixels = std::size_t(4096) * 4096;

    // Decodes the file (a relative path resolves through Files). Null, with a log line naming
    // the file and the reason, when it is missing or cannot be decoded.
    static Texture* createWithImageFile(const std::string& path);
    // Takes pixels as they are; null when the sizes and the data disagree.
    static Texture* createWithImage(Image image);

    bool init() { return true; }
    bool initWithImage(Image image);

    // Decoding without a texture. False with the reason in error; image is then empty.
    static bool decodeFile(const std::string& path, Image& image, std::string& error);
    static bool decodeData(const unsigned char* data, std::size_t size, Image& image, std::string& error);

    int getPixelsWide() const { return _image.width; }
    int getPixelsHigh() const { return _image.height; }
    // In points, which are pixels here (content scale 1).
    Size getContentSize() const { return Size(float(_image.width), float(_image.height)); }
    const std::vector<uint8_t>& getPixels() const { return _image.rgba; }
    // The pixel at column x, row y counted from the top; transparent black outside the picture.
    Rgba getPixel(int x, int y) const;
    bool hasPremultipliedAlpha() const { return false; }

    // The full path it was decoded from (empty for pixels given in memory).
    const std::string& getPath() const { return _path; }

private:
    Image _image;
    std::string _path;
};

}  // namespace engine
