// TrueType faces through FreeType, loaded once per file, and the text layout that labels use to
// measure and draw: lines split at newlines and, within a width, at spaces; each line aligned in
// its box. Sizes are in points, which are pixels here. Safe to use from several threads.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// An 8-bit coverage mask of drawn text, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

struct TextStyle {
    float fontSize = 12;
    // A side of 0 is not fixed: it comes from the text. A fixed width wraps the lines.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // Wraps lines longer than this when no width is fixed; 0 does not wrap.
    float maxLineWidth = 0;
};

class FontFace {
public:
    // Text is drawn at sizes above 0 up to this; other sizes draw nothing.
    static constexpr float kMaxFontSize = 2048;

    // The face of the file (a relative path resolves through Files), shared by everyone who
    // asks for the same full path. Null, with the reason in error, when the file is missing or is
    // not a font FreeType can read.
    static std::shared_ptr<FontFace> load(const std::string& path, std::string& error);
    // Forgets the shared faces; faces still held stay usable.
    static void clearCache();
    // A font file on the machine for a font name such as "Arial": the name itself when it is a font
    // file, else the installed TrueType or OpenType file whose name matches it (case and spaces
    // aside), else a common sans-serif, else any installed font. "" when the machine has none.
    static std::string findSystemFont(const std::string& name);

    const std::string& getPath() const { return _path; }
    std::string getFamilyName() const;

    // The box the text takes: the fixed dimensions where set, else the text's own extent
    // (widest line by the number of lines times the line height).
    Size measure(const std::string& text, const TextStyle& style) const;
    // The text drawn into a mask of the measured box (whole pixels). Empty when the box is empty or
    // larger than a texture may be.
    TextBitmap render(const std::string& text, const TextStyle& style) const;
    // Line height at a size, in points.
    float lineHeight(float fontSize) const;

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    struct Library;

private:
    FontFace() = default;
    struct Layout;
    bool layout(const std::string& text, const TextStyle& style, Layout& out) const;

    std::shared_ptr<Library> _library;
    void* _face = nullptr;  // FT_Face
    std::vector<unsigned char> _bytes;
    std::string _path;
};

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);

}  // namespace engine
