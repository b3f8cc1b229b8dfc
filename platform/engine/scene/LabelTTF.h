// A line or block of text drawn with a TrueType font through FreeType. It keeps its text, font,
// size, dimensions, alignments and colours; its content size is what the font gives the text, or
// the dimensions where they are set. A font that cannot be loaded leaves the label its text and a
// size of 0, with a log line. The anchor is the label's centre.
#pragma once

#include "engine/scene/FontFace.h"
#include "engine/scene/Node.h"

#include <memory>

namespace engine {

struct FontSpec {
    std::string fontFilePath;
    float fontSize = 12;

    FontSpec() = default;
    FontSpec(const std::string& path, float size) : fontFilePath(path), fontSize(size) {}
};

class LabelTTF : public Node {
public:
    // A label without text or font.
    static LabelTTF* create();
    // The font file is a path (relative ones resolve through Files). Dimensions of 0 x 0 give a
    // single line, as long as the text, unless it holds newlines.
    static LabelTTF* create(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    // Lines wider than maxLineWidth (when above 0) wrap at spaces.
    static LabelTTF* createWithSpec(const FontSpec& config, const std::string& text,
                                    TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // The font is a name, such as "Arial", looked up among the machine's fonts.
    static LabelTTF* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                          const Size& dimensions = Size(),
                                          TextHAlignment hAlignment = TextHAlignment::LEFT,
                                          TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // A font file for TrueType labels, a font name for system-font labels.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _fontName; }
    // The file drawn with, "" when no font could be loaded.
    std::string getFontFilePath() const;
    bool hasFont() const { return _face != nullptr; }
    bool isSystemFont() const { return _systemFont; }

    void setFontSize(float size);
    float getFontSize() const { return _style.fontSize; }
    void setFontSpec(const FontSpec& config);
    FontSpec getFontSpec() const { return FontSpec(_fontName, _style.fontSize); }

    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _style.dimensions; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _style.maxLineWidth; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _style.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _style.vAlignment; }

    // The glyphs' own colour; the node's colour and opacity tint it further. White by default.
    void setTextColor(const Rgba& color) { _textColor = color; }
    const Rgba& getTextColor() const { return _textColor; }

    // The drawn text as a coverage mask of the content size, made when first asked for after a change.
    const TextBitmap& getTextBitmap() const;

    void draw(Canvas& canvas, const AffineTransform& nodeToWindow) override;
    std::string describe() const override { return "LabelTTF"; }

    LabelTTF();

private:
    // Both kinds of label are set up alike; only where the font is looked up differs.
    static LabelTTF* makeLabel(bool systemFont, const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    void loadFont();
    void relayout();

    std::string _text;
    std::string _fontName;
    bool _systemFont = false;
    TextStyle _style;
    Rgba _textColor{255, 255, 255, 255};
    std::shared_ptr<FontFace> _face;
    mutable TextBitmap _bitmap;
    mutable bool _bitmapDirty = true;
};

}  // namespace engine
