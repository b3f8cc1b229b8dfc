/*
 * Turns text into positioned glyphs and coverage masks with FreeType, and finds font files on the
 * machine. load keeps one face per full path in a shared library object. layout decodes the text,
 * breaks it into lines and measures them; measure, lineHeight and render start from its result.
 * render then loads the same glyphs again as bitmaps and copies them into the box. A face's
 * character size is state that layout sets, so one hold of the library's lock has to cover both
 * the layout and the glyph loading that follows.
 */
#include "engine/scene/FontFace.h"

#include "engine/services/Files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

// One FreeType library for the process. Every FreeType call runs under its lock: neither the
// library nor a face may be used by two threads at once. Faces hold it, so it outlives them all.
struct FontFace::Library {
    FT_Library library = nullptr;
    std::mutex lock;
    // Keyed by full path. The cache and its faces hold each other through shared pointers, so a
    // face stays loaded until clearCache empties the map, even when nobody else uses it.
    std::map<std::string, std::shared_ptr<FontFace>> faces;

    ~Library() {
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

std::shared_ptr<FontFace::Library> sharedLibrary(std::string& error) {
    static std::mutex guard;
    static std::shared_ptr<FontFace::Library> library;
    std::lock_guard<std::mutex> hold(guard);
    if (!library) {
        auto made = std::make_shared<FontFace::Library>();
        if (FT_Init_FreeType(&made->library) != 0) {
            error = "FreeType could not start";
            return nullptr;
        }
        library = made;
    }
    return library;
}

// The largest mask a label may draw, the same bound as a picture's.
constexpr long long kMaxMaskPixels = 8192LL * 8192LL;

// FreeType's 26.6 values count 64ths of a pixel: 65 gives (65 + 63) >> 6 = 2, while 64 stays 1.
long ceilPixels(FT_Pos value) { return long((value + 63) >> 6); }
long floorPixels(FT_Pos value) { return long(value >> 6); }

}  // namespace

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The lead byte gives the number of continuation bytes and the first bits of the value;
        // each continuation byte adds six more. C3 A9 starts with 0x03, then 0x03 << 6 | 0x29 =
        // 0xE9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        bool ok = extra >= 0 && i + std::size_t(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += std::size_t(extra) + 1;
        } else {
            // Only one byte is skipped, so decoding resumes at the very next one: a text ending in
            // the cut-off pair E2 82 yields two U+FFFD.
            out.push_back(0xfffd);
            ++i;
        }
    }
    return out;
}

// What layout hands to measure and render. Glyph positions and line widths stay in 64ths of a
// pixel, so rounding does not add up along a line; the ascender, line height and block sizes are
// whole pixels.
struct FontFace::Layout {
    struct Glyph {
        FT_UInt index;
        FT_Pos x;  // 26.6, from the line's start
    };
    struct Line {
        std::vector<Glyph> glyphs;
        FT_Pos width = 0;  // 26.6
    };
    std::vector<Line> lines;
    long ascender = 0;
    long lineHeight = 0;
    Size box;
    float blockWidth = 0;
    float blockHeight = 0;
};

std::shared_ptr<FontFace> FontFace::load(const std::string& path, std::string& error) {
    std::shared_ptr<Library> library = sharedLibrary(error);
    if (!library) return nullptr;
    std::string full = Files::fullPath(path);
    {
        std::lock_guard<std::mutex> hold(library->lock);
        auto found = library->faces.find(full);
        if (found != library->faces.end()) return found->second;
    }
    std::vector<unsigned char> bytes;
    if (!Files::exists(full) || !Files::readFile(full, bytes)) {
        error = "no such file";
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace());
    face->_library = library;
    // FreeType reads a memory face from the caller's buffer for as long as the face is open, so
    // the bytes must live in this object, unchanged, until the face is closed.
    face->_bytes = std::move(bytes);
    face->_path = full;
    // Declared after face, so it is released first: when face turns out to be a duplicate, its
    // destructor takes this same non-recursive lock.
    std::lock_guard<std::mutex> hold(library->lock);
    FT_Face ft = nullptr;
    if (face->_bytes.empty() ||
        FT_New_Memory_Face(library->library, face->_bytes.data(), FT_Long(face->_bytes.size()), 0, &ft) != 0) {
        error = "not a font FreeType can read";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(ft)) {
        FT_Done_Face(ft);
        error = "not a scalable (TrueType or OpenType) font";
        return nullptr;
    }
    face->_face = ft;
    // The file was read without the lock, so another thread may have added the same path
    // meanwhile; emplace then keeps that entry and this face is dropped.
    auto [it, added] = library->faces.emplace(full, face);
    return it->second;
}

void FontFace::clearCache() {
    std::string error;
    std::shared_ptr<Library> library = sharedLibrary(error);
    if (!library) return;
    // Declared outside the locked block, because dropping the last reference to a face runs its
    // destructor, which takes the same lock and would deadlock inside it.
    std::map<std::string, std::shared_ptr<FontFace>> dropped;
    {
        std::lock_guard<std::mutex> hold(library->lock);
        dropped.swap(library->faces);
    }
}

FontFace::~FontFace() {
    if (_face && _library) {
        std::lock_guard<std::mutex> hold(_library->lock);
        FT_Done_Face(static_cast<FT_Face>(_face));
    }
}

std::string FontFace::getFamilyName() const {
    std::lock_guard<std::mutex> hold(_library->lock);
    const char* name = static_cast<FT_Face>(_face)->family_name;
    return name ? name : "";
}

// Runs under the library's lock.
bool FontFace::layout(const std::string& text, const TextStyle& style, Layout& out) const {
    out = Layout();
    FT_Face face = static_cast<FT_Face>(_face);
    float size = style.fontSize;
    // The negated test refuses a NaN size as well. On refusal the caller is left with the empty
    // layout and its zero sizes.
    if (!(size > 0) || size > kMaxFontSize) return false;
    // At 72 dots per inch a point is one pixel, and the size is passed in 64ths: 12 becomes 768.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72) != 0) return false;
    out.ascender = ceilPixels(face->size->metrics.ascender);
    out.lineHeight = std::max(1L, ceilPixels(face->size->metrics.height));

    float wrap = style.dimensions.width > 0 ? style.dimensions.width : style.maxLineWidth;
    FT_Pos wrapWidth = wrap > 0 ? FT_Pos(std::lround(double(wrap) * 64)) : 0;
    bool kerning = FT_HAS_KERNING(face);
    // Valid for this call only, since advances depend on the size just set. A glyph that fails to
    // load counts as zero wide.
    std::unordered_map<FT_UInt, FT_Pos> advances;
    auto advance = [&](FT_UInt index) -> FT_Pos {
        auto found = advances.find(index);
        if (found != advances.end()) return found->second;
        FT_Pos a = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 ? face->glyph->advance.x : 0;
        advances.emplace(index, a);
        return a;
    };

    // Lays out one run of characters as a line, from its start.
    auto shape = [&](const std::vector<FT_UInt>& indices, std::size_t from, std::size_t to) {
        Layout::Line line;
        FT_Pos pen = 0;
        FT_UInt previous = 0;
        for (std::size_t i = from; i < to; ++i) {
            // Glyph 0 stands for a character the font lacks, so no kerning is asked for on either
            // side of it. The correction moves the pen before the glyph is placed, so it counts in
            // x and in the line's width.
            if (kerning && previous && indices[i]) {
                FT_Vector delta;
                if (FT_Get_Kerning(face, previous, indices[i], FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
            }
            line.glyphs.push_back({indices[i], pen});
            pen += advance(indices[i]);
            previous = indices[i];
        }
        line.width = pen;
        return line;
    };

    std::vector<char32_t> chars = decodeUtf8(text);
    chars.erase(std::remove(chars.begin(), chars.end(), U'\r'), chars.end());
    // The font metrics are already filled in here, which lineHeight relies on when it passes an
    // empty text. With no lines, the block is zero by zero.
    if (chars.empty()) return true;

    std::size_t start = 0;
    // The bound includes chars.size(), so a text ending in a newline gets a last, empty line: for
    // "a\n" start becomes 2, equal to the size, and a second line is pushed.
    while (start <= chars.size()) {
        std::size_t end = std::find(chars.begin() + long(start), chars.end(), U'\n') - chars.begin();
        std::vector<char32_t> para(chars.begin() + long(start), chars.begin() + long(end));
        std::vector<FT_UInt> indices(para.size());
        for (std::size_t i = 0; i < para.size(); ++i) indices[i] = FT_Get_Char_Index(face, FT_ULong(para[i]));

        std::size_t lineStart = 0;
        while (true) {
            Layout::Line line = shape(indices, lineStart, para.size());
            if (!wrapWidth || line.width <= wrapWidth || para.size() - lineStart <= 1) {
                out.lines.push_back(std::move(line));
                break;
            }
            // The longest head that fits, broken after its last space when it has one.
            std::size_t fit = lineStart + 1;
            while (fit < para.size() && line.glyphs[fit - lineStart].x + advance(indices[fit]) <= wrapWidth) ++fit;
            // With characters 10 wide and a limit of 35, "ab cd" fits three characters and para[3]
            // is 'c', so the search goes back to the space at 2: this line is "ab" and the next is
            // "cd". When para[fit] is itself a space, the head already ends with a whole word.
            std::size_t cut = fit;
            if (fit >= para.size() || para[fit] != U' ')
                for (std::size_t i = fit; i-- > lineStart + 1;)
                    if (para[i] == U' ') {
                        cut = i;
                        break;
                    }
            std::size_t headEnd = cut;
            while (headEnd > lineStart && para[headEnd - 1] == U' ') --headEnd;
            // Nothing but spaces before the break: cut the word where it stops fitting.
            if (headEnd == lineStart) headEnd = fit;
            // Shaped again without its trailing spaces, so they do not count in the width used for
            // alignment.
            out.lines.push_back(shape(indices, lineStart, headEnd));
            // headEnd is at least one past lineStart, so each pass consumes text and the loop
            // ends.
            lineStart = headEnd;
            while (lineStart < para.size() && para[lineStart] == U' ') ++lineStart;
            if (lineStart >= para.size()) break;
        }
        if (end >= chars.size()) break;
        start = end + 1;
    }

    FT_Pos widest = 0;
    for (const auto& line : out.lines) widest = std::max(widest, line.width);
    out.blockWidth = float(ceilPixels(widest));
    out.blockHeight = float(out.lineHeight * long(out.lines.size()));
    return true;
}

Size FontFace::measure(const std::string& text, const TextStyle& style) const {
    Layout layout;
    {
        std::lock_guard<std::mutex> hold(_library->lock);
        this->layout(text, style, layout);
    }
    return Size(style.dimensions.width > 0 ? style.dimensions.width : layout.blockWidth,
                style.dimensions.height > 0 ? style.dimensions.height : layout.blockHeight);
}

float FontFace::lineHeight(float fontSize) const {
    Layout layout;
    TextStyle style;
    style.fontSize = fontSize;
    std::lock_guard<std::mutex> hold(_library->lock);
    this->layout("", style, layout);
    return float(layout.lineHeight);
}

TextBitmap FontFace::render(const std::string& text, const TextStyle& style) const {
    TextBitmap bitmap;
    std::lock_guard<std::mutex> hold(_library->lock);
    Layout layout;
    if (!this->layout(text, style, layout) || layout.lines.empty()) return bitmap;
    float boxWidth = style.dimensions.width > 0 ? style.dimensions.width : layout.blockWidth;
    float boxHeight = style.dimensions.height > 0 ? style.dimensions.height : layout.blockHeight;
    long width = long(std::ceil(boxWidth)), height = long(std::ceil(boxHeight));
    if (width <= 0 || height <= 0 || width * height > kMaxMaskPixels) return bitmap;
    bitmap.width = int(width);
    bitmap.height = int(height);
    bitmap.coverage.assign(std::size_t(width) * std::size_t(height), 0);

    FT_Face face = static_cast<FT_Face>(_face);
    float top = 0;
    if (style.vAlignment == TextVAlignment::CENTER) top = (boxHeight - layout.blockHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) top = boxHeight - layout.blockHeight;
    for (std::size_t n = 0; n < layout.lines.size(); ++n) {
        const auto& line = layout.lines[n];
        float lineWidth = float(ceilPixels(line.width));
        float left = 0;
        if (style.hAlignment == TextHAlignment::CENTER) left = (boxWidth - lineWidth) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) left = boxWidth - lineWidth;
        // Rows grow downward: with top 0, line height 15 and ascender 12, the line n = 1 has its
        // baseline at 0 + 15 + 12 = 27. bitmap_top is measured upward from there, hence the
        // subtraction below.
        long baseline = long(std::lround(top)) + long(n) * layout.lineHeight + layout.ascender;
        long origin = long(std::lround(left));
        for (const auto& glyph : line.glyphs) {
            if (FT_Load_Glyph(face, glyph.index, FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& b = face->glyph->bitmap;
            // Adding 32 rounds 64ths to the nearest pixel: 40 gives 72 >> 6 = 1 and 20 gives 52 >>
            // 6 = 0.
            long x0 = origin + floorPixels(glyph.x + 32) + face->glyph->bitmap_left;
            long y0 = baseline - face->glyph->bitmap_top;
            for (unsigned row = 0; row < b.rows; ++row) {
                long y = y0 + long(row);
                if (y < 0 || y >= height) continue;
                const unsigned char* src = b.buffer + long(row) * b.pitch;
                for (unsigned col = 0; col < b.width; ++col) {
                    long x = x0 + long(col);
                    if (x < 0 || x >= width) continue;
                    uint8_t value = b.pixel_mode == FT_PIXEL_MODE_MONO
                                        ? ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0)
                                        : src[col];
                    uint8_t& dst = bitmap.coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                    // Where neighbouring glyphs overlap, the stronger coverage stays, so a faint
                    // edge cannot erase part of an earlier glyph.
                    dst = std::max(dst, value);
                }
            }
        }
    }
    return bitmap;
}

}  // namespace engine

namespace engine {

namespace {

// Makes names comparable: "Liberation Sans-Regular" becomes "liberationsansregular". The cast
// matters because tolower is undefined for negative char values other than EOF.
std::string folded(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '-' && c != '_') out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The machine's font files, sorted, found once.
const std::vector<std::filesystem::path>& installedFonts() {
    static std::once_flag once;
    static std::vector<std::filesystem::path> fonts;
    std::call_once(once, [] {
        std::vector<std::string> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
        if (const char* home = std::getenv("HOME")) {
            folders.push_back(std::string(home) + "/.fonts");
            folders.push_back(std::string(home) + "/.local/share/fonts");
        }
        for (const auto& folder : folders) {
            std::error_code ec;
            std::filesystem::recursive_directory_iterator it(folder, ec), end;
            for (; !ec && it != end; it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                std::string ext = folded(it->path().extension().string());
                if (ext == ".ttf" || ext == ".otf") fonts.push_back(it->path());
            }
        }
        // Directory iteration has no fixed order; sorting makes the first match in findSystemFont
        // repeatable.
        std::sort(fonts.begin(), fonts.end());
    });
    return fonts;
}

}  // namespace

std::string FontFace::findSystemFont(const std::string& name) {
    std::string ext = folded(std::filesystem::path(name).extension().string());
    if ((ext == ".ttf" || ext == ".otf") && Files::exists(Files::fullPath(name))) return Files::fullPath(name);
    const auto& fonts = installedFonts();
    std::string wanted = folded(std::filesystem::path(name).stem().string());
    // The plain name is tried against the whole list before the name with "regular" added: "Open
    // Sans" looks for opensans first, then for opensansregular.
    for (const char* candidate : {"", "regular"})
        for (const auto& font : fonts)
            if (!wanted.empty() && folded(font.stem().string()) == wanted + candidate) return font.string();
    for (const char* fallback : {"dejavusans", "liberationsansregular", "freesans", "notosansregular"})
        for (const auto& font : fonts)
            if (folded(font.stem().string()) == fallback) return font.string();
    return fonts.empty() ? "" : fonts.front().string();
}

}  // namespace engine
