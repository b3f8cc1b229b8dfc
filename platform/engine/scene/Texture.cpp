/*
 * Decodes PNG and JPEG data into 8-bit RGBA pixels and wraps them in textures. decodeData picks
 * the decoder from the leading bytes, and both decoders work through one DecodeState that carries
 * the input, the target image and the error text. Each checks the declared size against the limits
 * and the file's length before it allocates pixels. Library errors come back by longjmp to the
 * decoder, which frees its structs and returns false; decodeData then empties the image and
 * reports the message.
 */
#include "engine/scene/Texture.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Everything the decoders touch lives here, outside the frames that call setjmp, so a longjmp out
// of libpng or libjpeg leaves it in a defined state.
struct DecodeState {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // Advanced by pngRead alone; for a JPEG it stays 0, since libjpeg keeps its own position.
    std::size_t offset = 0;
    Image* image = nullptr;
    std::vector<png_bytep> rows;
    // libjpeg's format_message is given no buffer size and may write JMSG_LENGTH_MAX characters,
    // so the array must be at least that long. An empty string means no fault has been described
    // yet.
    char message[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200] = {};
    bool truncated = false;
};

void setMessage(DecodeState* state, const char* text) {
    std::snprintf(state->message, sizeof state->message, "%s", text);
}

bool sizeAllowed(DecodeState* state, unsigned long width, unsigned long height) {
    if (width == 0 || height == 0) {
        setMessage(state, "the picture has no pixels");
        return false;
    }
    // The product is taken in std::size_t, so it is not computed in a narrower type before the
    // comparison.
    if (width > unsigned(Texture::kMaxSide) || height > unsigned(Texture::kMaxSide) ||
        std::size_t(width) * height > Texture::kMaxPixels) {
        std::snprintf(state->message, sizeof state->message, "%lu x %lu pixels is more than a picture may have", width,
                      height);
        return false;
    }
    return true;
}

// Deflate packs at best 1032 bytes into one, so compressed pixels take at least their size over it.
constexpr std::size_t kDeflateMostPacked = 1032;
// An entropy-coded JPEG with Huffman tables spends at least one bit on each 8 x 8 block of its
// fullest component.
constexpr std::size_t kJpegPixelsPerByte = 64 * 8;

// Turns down a header that promises far more pixels than the remaining bytes could hold, before
// memory is taken for them. A 1024 x 1024 PNG with four 8-bit channels has 4194304 pixel bytes and
// needs 4064 more bytes; a Huffman-coded JPEG of that size needs 2048.
bool longEnough(DecodeState* state, std::size_t needed, unsigned long width, unsigned long height) {
    if (state->size - state->offset >= needed) return true;
    std::snprintf(state->message, sizeof state->message, "the file is too short for a picture of %lu x %lu pixels",
                  width, height);
    return false;
}

// --- PNG ----------------------------------------------------------------------------------------

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<DecodeState*>(png_get_io_ptr(png));
    // The offset never passes the size, so the subtraction cannot wrap. png_error does not return,
    // so the copy below runs only when enough bytes are left.
    if (state->size - state->offset < length) {
        state->truncated = true;
        png_error(png, "the file ends too early");
    }
    std::memcpy(out, state->data + state->offset, length);
    state->offset += length;
}

void pngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
    // Keeps a message that is already there and takes libpng's only when there is none.
    if (state->message[0] == 0) setMessage(state, message);
    // libpng requires its error handler not to return; this lands in the setjmp branch of
    // decodePngInto.
    png_longjmp(png, 1);
}

// Without a handler libpng would print warnings to stderr; this one drops them, and decoding goes
// on.
void pngWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor lives in this frame: libpng may longjmp back into it.
bool decodePngInto(DecodeState* state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, pngError, pngWarning);
    if (!png) {
        setMessage(state, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setMessage(state, "libpng could not start");
        return false;
    }
    // Returns 0 when the jump point is set and non-zero when pngError jumps back. It must come
    // before the reading calls below, which may fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, state, pngRead);
    png_set_user_limits(png, Texture::kMaxSide, Texture::kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!sizeAllowed(state, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // What is left of the file holds the compressed pixels, packed at best as tight as deflate packs.
    const std::size_t pixelBytes =
        std::size_t(width) * height * png_get_channels(png, info) * png_get_bit_depth(png, info) / 8;
    if (!longEnough(state, pixelBytes / kDeflateMostPacked, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The transforms below turn the file's format into four 8-bit channels. A 4-bit grey picture
    // without transparency is widened to 8 bits, spread to RGB and given an opaque fourth byte.
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // The filler is added only when neither the colour type nor a tRNS chunk supplies alpha.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the transforms to info, so they must all be set before it and the row size read next
    // is that of the output.
    png_read_update_info(png, info);
    // The buffer below is sized for four bytes a pixel, so any other row length would not fit its
    // rows.
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4) {
        setMessage(state, "unexpected pixel layout");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    state->image->width = int(width);
    state->image->height = int(height);
    state->image->rgba.resize(std::size_t(width) * height * 4);
    state->rows.resize(height);
    // Points each row into the one pixel buffer: at width 100, row 3 starts at byte 1200. The
    // buffer must not be resized before the read is over.
    for (png_uint_32 y = 0; y < height; ++y) state->rows[y] = state->image->rgba.data() + std::size_t(y) * width * 4;
    png_read_image(png, state->rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// --- JPEG ---------------------------------------------------------------------------------------

struct JpegErrors {
    // Must stay the first member: the handlers cast libjpeg's pointer to it back to the whole
    // struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    DecodeState* state;
};

// Replaces libjpeg's default handler, which would end the process. The message is formatted before
// the jump, while the library's error details are at hand.
void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->state->message);
    std::longjmp(errors->jump, 1);
}

void jpegMessage(j_common_ptr info, int level) {
    // Warnings about damaged data are tolerated, except running out of data: that picture is cut.
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // Warnings have a negative level, trace messages zero or more. When data runs out libjpeg
    // supplies an end marker and carries on, so this flag is how decodeJpegInto learns of the cut.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) errors->state->truncated = true;
}

// No C++ object with a destructor lives in this frame: libjpeg longjmps back into it on errors.
bool decodeJpegInto(DecodeState* state) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    // Fills in the default handlers, so the two replacements must be set after it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegMessage;
    errors.state = state;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, state->data, (unsigned long)state->size);
    jpeg_read_header(&info, TRUE);
    // Arithmetic coding can spend less than a bit on a block: only Huffman-coded files are measured.
    const std::size_t needed =
        info.arith_code ? 0 : std::size_t(info.image_width) * info.image_height / kJpegPixelsPerByte;
    if (!sizeAllowed(state, info.image_width, info.image_height) ||
        !longEnough(state, needed, info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // libjpeg does not convert CMYK to RGB, so such files are read as CMYK and converted below.
    // Either choice yields four bytes a pixel, and the extended RGBA output sets alpha to opaque.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        setMessage(state, "unexpected pixel layout");
        jpeg_destroy_decompress(&info);
        return false;
    }
    unsigned width = info.output_width, height = info.output_height;
    state->image->width = int(width);
    state->image->height = int(height);
    state->image->rgba.resize(std::size_t(width) * height * 4);
    // jpeg_read_scanlines advances output_scanline itself, which moves both the loop and the row
    // pointer.
    while (info.output_scanline < height) {
        JSAMPROW row = state->image->rgba.data() + std::size_t(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (cmyk) {
        // Adobe writes CMYK inverted; others write it plain.
        bool inverted = info.saw_Adobe_marker;
        for (std::size_t i = 0; i < state->image->rgba.size(); i += 4) {
            uint8_t* p = &state->image->rgba[i];
            unsigned c = p[0], m = p[1], ye = p[2], k = p[3];
            // From here on 255 means no ink. Plain values 0, 255, 255, 0 become 255, 0, 0, 255,
            // and the products below give pure red.
            if (!inverted) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
            p[0] = uint8_t(c * k / 255);
            p[1] = uint8_t(m * k / 255);
            p[2] = uint8_t(ye * k / 255);
            p[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Tested last because data can run out at any point of the reading, even after most rows have
    // been filled.
    if (state->truncated) {
        setMessage(state, "the file ends too early");
        return false;
    }
    return true;
}

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

bool Texture::decodeData(const unsigned char* data, std::size_t size, Image& image, std::string& error) {
    image = Image();
    DecodeState state;
    state.data = data;
    state.size = size;
    state.image = &image;
    bool ok = false;
    // The content decides the format, not the file name. The size is tested first so the
    // comparison does not read past the data.
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
        ok = decodePngInto(&state);
    } else if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) {
        ok = decodeJpegInto(&state);
    } else {
        setMessage(&state, size == 0 ? "the file is empty" : "neither a PNG nor a JPEG picture");
    }
    if (!ok) {
        // A decoder may have sized the image and filled some rows before it failed, so the partial
        // picture is dropped.
        image = Image();
        error = state.message[0] ? state.message : "cannot be decoded";
    }
    return ok;
}

bool Texture::decodeFile(const std::string& path, Image& image, std::string& error) {
    std::string full = Files::fullPath(path);
    std::vector<unsigned char> bytes;
    if (!Files::readFile(full, bytes)) {
        image = Image();
        error = Files::folderExists(full) ? "a folder, not a file" : "no such file, or it cannot be read";
        return false;
    }
    return decodeData(bytes.data(), bytes.size(), image, error);
}

Texture* Texture::createWithImageFile(const std::string& path) {
    Image image;
    std::string error;
    // Resolved here as well so that the log line and the stored path both carry the full path.
    std::string full = Files::fullPath(path);
    if (!decodeFile(full, image, error)) {
        log("Texture: cannot load %s: %s", full.c_str(), error.c_str());
        return nullptr;
    }
    Texture* texture = makeAutoreleased<Texture>();
    // Set without initWithImage, since the decoders have already held the picture to the same
    // limits and sized its pixels to match.
    texture->_image = std::move(image);
    texture->_path = full;
    return texture;
}

Texture* Texture::createWithImage(Image image) {
    auto* texture = new Texture();
    if (!texture->initWithImage(std::move(image))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture::initWithImage(Image image) {
    // Negative sides are refused before the casts to std::size_t, which would turn them into huge
    // numbers. The pixel count must match exactly: 2 x 3 pixels need 24 bytes. An empty 0 x 0
    // image passes, though the decoders refuse one.
    if (image.width < 0 || image.height < 0 || image.width > kMaxSide || image.height > kMaxSide ||
        std::size_t(image.width) * std::size_t(image.height) > kMaxPixels ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return false;
    _image = std::move(image);
    return true;
}

Rgba Texture::getPixel(int x, int y) const {
    // Points outside the picture read as transparent black, which also covers a texture without
    // pixels.
    if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) return Rgba(0, 0, 0, 0);
    // Rows run on without padding: at width 10 the pixel 3, 2 starts at byte 92.
    const uint8_t* p = &_image.rgba[(std::size_t(y) * _image.width + x) * 4];
    return Rgba(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
