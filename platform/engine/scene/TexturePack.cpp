/*
 * Turns a property list into frames: read finds the frame dictionary, takes the format from the
 * metadata and has frameOf convert each entry with the small parsers above it. Frames gather in a
 * local vector and are handed over only once every one has passed, so a failure leaves the
 * caller's list empty. The sheet name is set before the frames are checked and counts only when
 * read returns true.
 */
#include "engine/scene/TexturePack.h"

#include "engine/services/PropertyList.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

using Value = PropertyList::Value;

// Geometry is kept in floats: a larger number would not be one.
bool fitsFloat(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

// The numbers of a text such as "{{2,4},{30,20}}" or "{1.5,-2}", exactly count of them.
bool numbers(const std::string& text, std::size_t count, float* out) {
    // Braces, commas and blanks are all skipped as separators and nesting is not checked, so
    // "{{2,4},{30,20}}" with a count of 4 simply yields 2, 4, 30, 20.
    std::size_t found = 0;
    const char* p = text.c_str();
    for (;;) {
        while (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        char* stop = nullptr;
        errno = 0;
        double value = std::strtod(p, &stop);
        // Fails when no number starts here, when it does not fit, or when count numbers are
        // already stored. The last test comes before the write, so a fifth number in a rectangle
        // cannot run past the caller's array of four.
        if (stop == p || errno == ERANGE || !fitsFloat(value) || found == count) return false;
        out[found++] = float(value);
        p = stop;
    }
    // Too few numbers fail as well: "{1.5}" is no point.
    return found == count;
}

bool rectOf(const Value* value, Rect& rect) {
    float v[4];
    if (!value || !value->isString() || !numbers(value->text, 4, v)) return false;
    rect = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool pointOf(const Value* value, Vec2& point) {
    float v[2];
    if (!value || !value->isString() || !numbers(value->text, 2, v)) return false;
    point = Vec2(v[0], v[1]);
    return true;
}

// Leaves out untouched on failure, so a caller can preset a default and ignore the result for an
// optional key.
bool number(const Value* value, float& out) {
    if (!value || !value->isNumber() || !fitsFloat(value->real)) return false;
    out = float(value->real);
    return true;
}

// One frame's dictionary in the list's format; false when a needed value is missing or malformed.
bool frameOf(const Value& dict, int format, TexturePackFrame& frame) {
    Vec2 source;
    switch (format) {
        case 0: {
            float x, y, w, h, ox = 0, oy = 0, sw, sh;
            if (!number(dict.find("x"), x) || !number(dict.find("y"), y) || !number(dict.find("width"), w) ||
                !number(dict.find("height"), h))
                return false;
            number(dict.find("offsetX"), ox);
            number(dict.find("offsetY"), oy);
            // Without an original size the picture counts as untrimmed and takes the size of its
            // rectangle. A negative one loses its sign below: -64 becomes 64.
            if (!number(dict.find("originalWidth"), sw)) sw = w;
            if (!number(dict.find("originalHeight"), sh)) sh = h;
            frame.rect = Rect(x, y, w, h);
            frame.offset = Vec2(ox, oy);
            frame.sourceSize = Size(std::fabs(sw), std::fabs(sh));
            return true;
        }
        case 1:
        case 2: {
            if (!rectOf(dict.find("frame"), frame.rect)) return false;
            // A missing offset keeps the frame's default, but one that is present and malformed
            // rejects the frame.
            if (dict.find("offset") && !pointOf(dict.find("offset"), frame.offset)) return false;
            const Value* rotated = dict.find("rotated");
            // Format 1 shares this branch but never rotates, even if the key is there; a value
            // that is not a boolean counts as not rotated.
            frame.rotated = format == 2 && rotated && rotated->isBoolean() && rotated->integer;
            if (!dict.find("sourceSize")) source = Vec2(frame.rect.size.width, frame.rect.size.height);
            else if (!pointOf(dict.find("sourceSize"), source)) return false;
            frame.sourceSize = Size(source.x, source.y);
            return true;
        }
        // Same steps as formats 1 and 2 under other key names, with the rotated flag always
        // honoured.
        case 3: {
            if (!rectOf(dict.find("textureRect"), frame.rect)) return false;
            if (dict.find("spriteOffset") && !pointOf(dict.find("spriteOffset"), frame.offset)) return false;
            const Value* rotated = dict.find("textureRotated");
            frame.rotated = rotated && rotated->isBoolean() && rotated->integer;
            if (!dict.find("spriteSourceSize")) source = Vec2(frame.rect.size.width, frame.rect.size.height);
            else if (!pointOf(dict.find("spriteSourceSize"), source)) return false;
            frame.sourceSize = Size(source.x, source.y);
            return true;
        }
        default: return false;
    }
}

}  // namespace

bool TexturePack::read(const std::string& plistPath, std::vector<TexturePackFrame>& frames, std::string& sheet,
                       std::string& error) {
    frames.clear();
    sheet.clear();
    Value root;
    if (!PropertyList::readFile(plistPath, root, error)) return false;
    const Value* list = root.find("frames");
    if (!list || !list->isDictionary()) {
        error = plistPath + ": no dictionary \"frames\"";
        return false;
    }
    // A list without metadata or without a format entry is read as format 0.
    int format = 0;
    if (const Value* metadata = root.find("metadata")) {
        if (const Value* value = metadata->find("format")) {
            if (value->type != PropertyList::Type::Integer || value->integer < 0 || value->integer > 3) {
                error = plistPath + ": unknown format " + value->text;
                return false;
            }
            format = int(value->integer);
        }
        const Value* name = metadata->find("realTextureFileName");
        // The second key is used when the first is missing or is not a string.
        if (!name || !name->isString()) name = metadata->find("textureFileName");
        if (name && name->isString()) sheet = name->text;
    }
    std::vector<TexturePackFrame> read;
    for (const auto& [name, dict] : list->members) {
        TexturePackFrame frame;
        frame.name = name;
        // Negative sizes are caught here for all formats, since the parsers accept any sign; a
        // size of zero passes.
        if (!dict.isDictionary() || !frameOf(dict, format, frame) || frame.rect.size.width < 0 ||
            frame.rect.size.height < 0) {
            error = plistPath + ": the frame \"" + name + "\" is malformed";
            return false;
        }
        read.push_back(std::move(frame));
    }
    frames = std::move(read);
    error.clear();
    return true;
}

}  // namespace engine
