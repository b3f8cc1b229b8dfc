/*
 * Writes small PNG and JPEG pictures through libpng and libjpeg, and reads and writes raw files,
 * for tests that need real image data on disk. PNG pixels come from a function of x and y and are
 * packed for the chosen kind, while a JPEG has a single colour. The PNG writer keeps the whole
 * picture in memory before writing pixel data, and the JPEG writer sends one row again and again.
 * Failure to open a file for writing is reported as false.
 */
#include "support/PictureFixture.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace support {

bool writePng(const std::string& path, int width, int height, const PixelFunction& pixel, PngKind kind) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero. The
    // same branch handles a failed create call, and the destroy function accepts the null pointers
    // that leaves.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);

    int colorType = PNG_COLOR_TYPE_RGBA, depth = 8, channels = 4;
    switch (kind) {
        case PngKind::Rgb:
            colorType = PNG_COLOR_TYPE_RGB;
            channels = 3;
            break;
        case PngKind::Gray:
            colorType = PNG_COLOR_TYPE_GRAY;
            channels = 1;
            break;
        case PngKind::GrayAlpha:
            colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
            channels = 2;
            break;
        case PngKind::Palette:
        case PngKind::PaletteWithTransparency:
            colorType = PNG_COLOR_TYPE_PALETTE;
            channels = 1;
            break;
        case PngKind::Rgba16: depth = 16; break;
        default: break;
    }
    // For the interlaced kind the rows below are still built whole; png_write_image makes the
    // Adam7 passes from them.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colorType,
                 kind == PngKind::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);

    // Palette pictures: every distinct colour gets an entry (tests use few colours).
    std::vector<engine::Rgba> palette;
    // Gives the index of a colour, adding it when it is new: red, blue, red yields 0, 1, 0. The
    // index is stored in one byte and a PNG palette holds 256 entries, so a picture must not use
    // more colours than that.
    auto paletteIndex = [&](engine::Rgba c) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == c) return int(i);
        palette.push_back(c);
        return int(palette.size() - 1);
    };
    // The palette has to be written before the pixels but is complete only when every pixel has
    // been visited, so the rows are collected first.
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto& row = rows[std::size_t(y)];
        // Bytes per row: a width of 3 in Rgba16 takes 3 * 4 * 2 = 24 bytes, and in Gray 3 * 1 * 1
        // = 3.
        row.resize(std::size_t(width) * channels * (depth / 8));
        for (int x = 0; x < width; ++x) {
            engine::Rgba c = pixel(x, y);
            png_byte* p = &row[std::size_t(x) * channels * (depth / 8)];
            // Plain average, rounded down: 10, 20 and 40 give 70 / 3 = 23.
            uint8_t gray = uint8_t((c.r + c.g + c.b) / 3);
            switch (kind) {
                case PngKind::Rgb:
                    p[0] = c.r;
                    p[1] = c.g;
                    p[2] = c.b;
                    break;
                case PngKind::Gray: p[0] = gray; break;
                case PngKind::GrayAlpha:
                    p[0] = gray;
                    p[1] = c.a;
                    break;
                // Alpha is forced to 255, so colours that differ only in alpha share one entry.
                case PngKind::Palette: p[0] = png_byte(paletteIndex({c.r, c.g, c.b, 255})); break;
                case PngKind::PaletteWithTransparency: p[0] = png_byte(paletteIndex(c)); break;
                case PngKind::Rgba16:
                    for (int k = 0; k < 4; ++k) {
                        uint8_t v = k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a;
                        // Writing the byte twice scales 8 bits to 16 exactly: 0x12 becomes 0x1212
                        // and 255 becomes 65535. It also makes the byte order irrelevant.
                        p[2 * k] = v;
                        p[2 * k + 1] = v;
                    }
                    break;
                default:
                    p[0] = c.r;
                    p[1] = c.g;
                    p[2] = c.b;
                    p[3] = c.a;
                    break;
            }
        }
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> colors;
        std::vector<png_byte> alphas;
        for (auto c : palette) {
            colors.push_back({c.r, c.g, c.b});
            alphas.push_back(c.a);
        }
        png_set_PLTE(png, info, colors.data(), int(colors.size()));
        // The alphas stand in palette order, one for each entry. The plain palette kind leaves
        // them out, as its entries are opaque.
        if (kind == PngKind::PaletteWithTransparency)
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    std::vector<png_bytep> pointers;
    // Taken only now that the rows have their final size, since a resize could move their data.
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    return std::fclose(out) == 0;
}

bool writePng(const std::string& path, int width, int height, engine::Rgba color, PngKind kind) {
    return writePng(
        path, width, height, [color](int, int) { return color; }, kind);
}

bool writeJpeg(const std::string& path, int width, int height, engine::Rgb color, bool gray, int quality) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // Needs the colour space set above to choose its defaults, and resets the quality, so
    // jpeg_set_quality has to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Every row is the same, so one is filled and reused. A gray row has one byte per pixel, a
    // colour row three.
    std::vector<JSAMPLE> row(std::size_t(width) * info.input_components);
    for (int x = 0; x < width; ++x) {
        if (gray) {
            row[std::size_t(x)] = JSAMPLE((color.r + color.g + color.b) / 3);
        } else {
            row[std::size_t(x) * 3] = color.r;
            row[std::size_t(x) * 3 + 1] = color.g;
            row[std::size_t(x) * 3 + 2] = color.b;
        }
    }
    // The library advances next_scanline itself with each row written.
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces existing content. When opening fails, the write does nothing and the stream's state
// gives false.
bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace support
