/*
 * Turns text into a coverage mask and paints it in one colour. A change of font goes through
 * loadFont, which ends in relayout; a change of text, size or dimensions calls relayout directly;
 * a change of alignment only marks the mask stale. relayout measures at once, so the content size
 * is current after each of these, while the mask is rendered only when getTextBitmap finds it
 * stale. The create functions that take text share makeLabel.
 */
#include "engine/scene/LabelTTF.h"

#include "engine/base/Log.h"
#include "engine/scene/Canvas.h"

#include <cmath>

namespace engine {

namespace {
// Negative sides count as not set: (-5, 20) becomes (0, 20).
Size cleanDimensions(const Size& d) { return Size(d.width > 0 ? d.width : 0, d.height > 0 ? d.height : 0); }
}  // namespace

LabelTTF::LabelTTF() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

LabelTTF* LabelTTF::create() { return makeAutoreleased<LabelTTF>(); }

bool LabelTTF::init() { return true; }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel(false, text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

LabelTTF* LabelTTF::createWithSpec(const FontSpec& config, const std::string& text, TextHAlignment hAlignment,
                                   int maxLineWidth) {
    LabelTTF* label = create(text, config.fontFilePath, config.fontSize, Size(), hAlignment);
    // Measures the label a second time, now with the wrap width; 0 or less is stored as 0, for no
    // limit.
    label->setMaxLineWidth(float(maxLineWidth));
    return label;
}

LabelTTF* LabelTTF::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel(true, text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

LabelTTF* LabelTTF::makeLabel(bool systemFont, const std::string& text, const std::string& font, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    LabelTTF* label = create();
    label->_systemFont = systemFont;
    label->_text = text;
    label->_fontName = font;
    label->_style.fontSize = fontSize;
    label->_style.dimensions = cleanDimensions(dimensions);
    label->_style.hAlignment = hAlignment;
    label->_style.vAlignment = vAlignment;
    // Comes last because loadFont measures the text with the style filled in above.
    label->loadFont();
    return label;
}

void LabelTTF::loadFont() {
    // Dropped first, so a failed load leaves the label without a face instead of drawing with the
    // previous font.
    _face.reset();
    std::string error;
    if (_systemFont) {
        std::string file = FontFace::findSystemFont(_fontName);
        if (file.empty()) error = "the machine has no TrueType font";
        else _face = FontFace::load(file, error);
    } else if (!_fontName.empty()) {
        _face = FontFace::load(_fontName, error);
    }
    // An empty font name is a label that has no font yet, not a failure, so it is not logged.
    if (!_face && !_fontName.empty()) log("LabelTTF: cannot load font %s: %s", _fontName.c_str(), error.c_str());
    relayout();
}

void LabelTTF::relayout() {
    _bitmapDirty = true;
    if (!_face) {
        setContentSize(Size());
        return;
    }
    // Written as a negated comparison so that a NaN size is logged too. The size is still measured
    // below.
    if (!(_style.fontSize > 0) || _style.fontSize > FontFace::kMaxFontSize)
        log("LabelTTF: font size %g draws no text", double(_style.fontSize));
    setContentSize(_face->measure(_text, _style));
}

std::string LabelTTF::getFontFilePath() const { return _face ? _face->getPath() : ""; }

void LabelTTF::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& font) {
    // The same name is let through while there is no face, so a failed load can be tried again.
    if (font == _fontName && _face) return;
    _fontName = font;
    loadFont();
}

void LabelTTF::setFontSize(float size) {
    if (size == _style.fontSize) return;
    _style.fontSize = size;
    relayout();
}

void LabelTTF::setFontSpec(const FontSpec& config) {
    // A spec gives a font file, so a label made with a system font stops looking its font up by
    // name.
    _systemFont = false;
    _style.fontSize = config.fontSize;
    _fontName = config.fontFilePath;
    loadFont();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    _style.dimensions = cleanDimensions(dimensions);
    relayout();
}

void LabelTTF::setMaxLineWidth(float width) {
    _style.maxLineWidth = width > 0 ? width : 0;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    _style.hAlignment = alignment;
    // The content size is not measured again; only the mask has to be remade.
    _bitmapDirty = true;
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    _style.vAlignment = alignment;
    _bitmapDirty = true;
}

const TextBitmap& LabelTTF::getTextBitmap() const {
    if (_bitmapDirty) {
        // The mask and its flag are mutable so that this const getter can fill them in. Without a
        // face the mask is empty, and draw then paints nothing.
        _bitmap = _face ? _face->render(_text, _style) : TextBitmap();
        _bitmapDirty = false;
    }
    return _bitmap;
}

void LabelTTF::draw(Canvas& canvas, const AffineTransform& nodeToWindow) {
    const TextBitmap& bitmap = getTextBitmap();
    if (bitmap.coverage.empty()) return;
    Rgb tint = getDisplayedColor();
    // Each channel is scaled by the node's displayed value and rounded down: a text red of 200
    // under a tint of 128 gives 200 * 128 / 255 = 100.
    Rgba color(uint8_t(_textColor.r * tint.r / 255), uint8_t(_textColor.g * tint.g / 255),
               uint8_t(_textColor.b * tint.b / 255), uint8_t(_textColor.a * getDisplayedOpacity() / 255));
    canvas.drawMask(nodeToWindow, bitmap.coverage.data(), bitmap.width, bitmap.height,
                    Rect(0, 0, float(bitmap.width), float(bitmap.height)), color);
}

}  // namespace engine
