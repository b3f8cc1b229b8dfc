/*
 * Paints a picture into an RGB buffer in memory and then encodes that buffer as PNG or JPEG.
 * drawPanel goes through the frames from left to right, painting the border colour, the inner area
 * and last the name, since each step covers the one before. Colours are floats from 0 to 1 until
 * they are stored as bytes. The encoders report errors by longjmp, so writePanel keeps the file
 * handle and the row table outside the functions that call setjmp and closes the file on both
 * outcomes.
 */
#include "PanelPicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>

namespace {

struct Rgb {
    float r, g, b;
};

// Hashes the path to a hue in degrees and turns it by 47 for each further frame, so neighbouring
// frames differ: a base of 350 gives 37 for frame 1. Saturation and value are fixed, which keeps
// the channels between about 0.47 and 0.85. Hue 90 falls in case 1 with c = 0.3825, x = 0.19 and m
// = 0.4675, giving about (0.66, 0.85, 0.47).
Rgb colourFor(const std::string& path, int frame) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
    float hue = float((hash % 360u + unsigned(frame) * 47u) % 360u);
    float s = 0.45f, v = 0.85f;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    Rgb out{0, 0, 0};
    switch (int(hue / 60) % 6) {
        case 0: out = {c, x, 0}; break;
        case 1: out = {x, c, 0}; break;
        case 2: out = {0, c, x}; break;
        case 3: out = {0, x, c}; break;
        case 4: out = {x, 0, c}; break;
        default: out = {c, 0, x}; break;
    }
    return {out.r + m, out.g + m, out.b + m};
}

// The box is half open and clipped to the panel. One whose borders have met, with x1 <= x0, paints
// nothing.
void fill(Panel& panel, int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = std::max(0, y0); y < std::min(panel.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(panel.width, x1); ++x) {
            uint8_t* p = &panel.rgb[(std::size_t(y) * std::size_t(panel.width) + std::size_t(x)) * 3];
            p[0] = uint8_t(colour.r * 255);
            p[1] = uint8_t(colour.g * 255);
            p[2] = uint8_t(colour.b * 255);
        }
}

// Draws text centred in the box [x0, x0 + w) x [0, h), as large as fits.
void drawName(Panel& panel, FT_Face face, const std::string& text, int x0, int w, int h, Rgb ink) {
    // Starts at 30% of the height, at most 48 pixels, and shrinks until the text takes no more
    // than 85% of the width. In a 160 x 100 box it starts at 30 and stops once the text is 136
    // pixels wide or less. Below 6 pixels the name is dropped.
    int size = std::min(48, int(h * 0.3f));
    // Measuring also sets the face's pixel size, so the metrics and glyphs used below belong to
    // the size last measured. Advances are in 1/64 pixel, hence the shift.
    auto measure = [&](int px) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
        long width = 0;
        for (unsigned char c : text)
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
        return width;
    };
    while (size >= 6 && measure(size) > long(w * 0.85f)) --size;
    if (size < 6) return;
    long width = measure(size);
    long pen = x0 + (w - width) / 2;
    // The descender is negative and y grows downwards. With h = 100, ascender 28 and descender -7
    // the baseline is 60, so the text spans 32 to 67 and is centred.
    long baseline = (h + long(face->size->metrics.ascender >> 6) + long(face->size->metrics.descender >> 6)) / 2;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& b = face->glyph->bitmap;
        for (unsigned row = 0; row < b.rows; ++row)
            for (unsigned col = 0; col < b.width; ++col) {
                long x = pen + face->glyph->bitmap_left + long(col);
                long y = baseline - face->glyph->bitmap_top + long(row);
                // Clipping to the box, not just to the picture, keeps a glyph from running into
                // the next frame.
                if (x < x0 || x >= x0 + w || y < 0 || y >= panel.height) continue;
                // The bitmap holds coverage from 0 to 255, used as the weight of the ink over the
                // colour below. Rows are pitch bytes apart, which can differ from the width.
                float a = b.buffer[long(row) * b.pitch + long(col)] / 255.0f;
                uint8_t* p = &panel.rgb[(std::size_t(y) * std::size_t(panel.width) + std::size_t(x)) * 3];
                p[0] = uint8_t(p[0] * (1 - a) + ink.r * 255 * a);
                p[1] = uint8_t(p[1] * (1 - a) + ink.g * 255 * a);
                p[2] = uint8_t(p[2] * (1 - a) + ink.b * 255 * a);
            }
        pen += face->glyph->advance.x >> 6;
    }
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// No C++ object with a destructor lives in this frame: libpng longjmps back into it on errors.
bool writePngFile(std::FILE* out, const Panel* panel, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Both failures end here: no info struct, or a libpng error in a later call that jumps back.
    // The destroy call accepts a null info.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(panel->width), png_uint_32(panel->height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// manager must stay the first member, because jpegFail casts libjpeg's pointer to it back to the
// whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// No C++ object with a destructor lives in this frame: libjpeg longjmps back into it on errors.
bool writeJpegFile(std::FILE* out, const Panel* panel) {
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    // libjpeg's own error_exit ends the process. The replacement must not return either, so it
    // jumps to the setjmp below.
    errors.manager.error_exit = jpegFail;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(panel->width);
    info.image_height = JDIMENSION(panel->height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(&panel->rgb[std::size_t(info.next_scanline) * std::size_t(panel->width) * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

Panel drawPanel(const std::string& path, int width, int height, int frames, const std::string& fontPath) {
    Panel panel;
    panel.width = width;
    panel.height = height;
    panel.rgb.assign(std::size_t(width) * std::size_t(height) * 3, 0);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (!fontPath.empty() && FT_Init_FreeType(&library) == 0 && FT_New_Face(library, fontPath.c_str(), 0, &face) != 0)
        face = nullptr;

    // "ui/run.png" becomes "run". Without a slash, npos + 1 wraps to 0 and the whole path is
    // taken.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    int frameWidth = width / frames;
    // A fortieth of the shorter side, from 1 to 6 pixels: a 160 x 100 frame gets 2.
    int border = std::clamp(std::min(frameWidth, height) / 40, 1, 6);
    for (int f = 0; f < frames; ++f) {
        Rgb colour = colourFor(path, f);
        Rgb dark{colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f};
        int x0 = f * frameWidth, x1 = x0 + frameWidth;
        fill(panel, x0, 0, x1, height, dark);
        fill(panel, x0 + border, border, x1 - border, height - border, colour);
        if (face && height >= 12) {
            // Weighted brightness picks an ink that stands out: hue 120 gives about 0.69 and dark
            // ink, hue 240 about 0.51 and white.
            float light = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
            Rgb ink = light > 0.55f ? Rgb{0.1f, 0.1f, 0.1f} : Rgb{1, 1, 1};
            drawName(panel, face, frames > 1 ? name + " " + std::to_string(f + 1) : name, x0, frameWidth, height, ink);
        }
    }
    // The face belongs to the library, so it is released first.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    return panel;
}

bool writePanel(const std::string& file, const std::string& path, const Panel& panel, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot be written";
        return false;
    }
    bool ok;
    if (endsWithPng(path)) {
        std::vector<png_bytep> rows(static_cast<std::size_t>(panel.height));
        for (int y = 0; y < panel.height; ++y)
            rows[std::size_t(y)] = const_cast<png_bytep>(&panel.rgb[std::size_t(y) * std::size_t(panel.width) * 3]);
        ok = writePngFile(out, &panel, rows.data());
    } else {
        ok = writeJpegFile(out, &panel);
    }
    // Buffered bytes may reach the disk only at fclose, so a full disk can first show here.
    if (std::fclose(out) != 0) ok = false;
    if (!ok) error = "writing failed";
    return ok;
}
