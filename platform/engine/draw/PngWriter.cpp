/*
 * Checks an RGBA image, compresses it in memory with libpng and, for writePng, hands the finished
 * bytes to Files. Failures return false and, if the caller passed a string, leave a reason in it.
 */
#include "engine/draw/PngWriter.h"

#include "engine/base/OneLine.h"
#include "engine/draw/Renderer.h"
#include "engine/services/Files.h"

#include <png.h>

namespace engine {

namespace {
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}
}  // namespace

bool encodePng(const Image& image, std::vector<unsigned char>& png, std::string* error) {
    // Cleared first, so a failed call never leaves the bytes of an earlier picture.
    png.clear();
    if (image.width <= 0 || image.height <= 0) return fail(error, "the image is empty");
    // Snapshots are as large as the frames the renderer draws, larger than any picture it reads.
    if (image.width > Renderer::kMaxSide || image.height > Renderer::kMaxSide ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return fail(error, "the image's size and pixels disagree");

    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = png_uint_32(image.width);
    info.height = png_uint_32(image.height);
    info.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports the size needed. The row stride of 0 means tightly
    // packed rows.
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        std::string why = info.message;
        png_image_free(&info);
        return fail(error, "libpng: " + why);
    }
    png.resize(size);
    if (!png_image_write_to_memory(&info, png.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        std::string why = info.message;
        png_image_free(&info);
        png.clear();
        return fail(error, "libpng: " + why);
    }
    // The second call sets size to the bytes really written, so any surplus is cut off.
    png.resize(size);
    png_image_free(&info);
    return true;
}

bool writePng(const std::string& path, const Image& image, std::string* error) {
    std::vector<unsigned char> png;
    // Encoding comes first, so a bad image never touches the file at path.
    if (!encodePng(image, png, error)) return false;
    if (!Files::writeBytes(png, path)) return fail(error, "cannot write " + excerpt(path));
    return true;
}

}  // namespace engine
