/*
 * Checks text labels from measuring through to drawing, mostly with a real font of the machine. A
 * label turns its text, font, size and box into a content size and a coverage mask, and draw()
 * hands that mask to a canvas, here one that records its calls. The tests compare sizes with each
 * other or with a measured line, since exact glyph sizes depend on the font found. Bad fonts,
 * malformed text and unusable sizes must leave a label that still answers but draws nothing where
 * no text can be made.
 */
#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/scene/FontFace.h"
#include "engine/scene/LabelTTF.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

std::string machineFont() { return FontFace::findSystemFont("DejaVuSans"); }

// Has to be a macro: it declares the variable in the test's own scope, and GTEST_SKIP returns from
// the function it stands in, so a helper function would skip only itself. It expands to two
// statements and cannot follow an if without braces.
#define REQUIRE_FONT(path)            \
    std::string path = machineFont(); \
    if (path.empty()) GTEST_SKIP() << "this machine has no TrueType font"

// The ink's bounding box in a mask: left, top, right, bottom (exclusive); all 0 when blank.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Pixels with a coverage of 64 or less are ignored, so the faint edge of a smoothed glyph does not
// widen the box. The mask is read row by row, with pixel (x, y) at y * width + x.
Ink inkOf(const TextBitmap& b) {
    // Left and top start at the far edge and right and bottom at zero, so the first inked pixel
    // sets all four. A single pixel at x = 5 gives left 5 and right 6.
    Ink ink{b.width, b.height, 0, 0};
    bool any = false;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.coverage[std::size_t(y * b.width + x)] > 64) {
                any = true;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    // Without ink the starting values would form an inside-out box, so a blank mask returns zeros
    // instead.
    return any ? ink : Ink{};
}

}  // namespace

TEST(LabelSize, GrowsWithItsTextAndItsFontSize) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    float previousWidth = 0;
    float lineHeight = 0;
    for (const char* text : {"a", "ab", "abc", "abc def", "abc def ghij"}) {
        RefPtr<LabelTTF> label = LabelTTF::create(text, font, 20);
        Size size = label->getContentSize();
        EXPECT_GT(size.width, previousWidth) << text;
        // The first text sets the line height, and all later ones must match it exactly: the
        // height comes from the font and not from the glyphs, whether or not they reach above or
        // below the line as in "ghij".
        if (lineHeight == 0) lineHeight = size.height;
        EXPECT_EQ(size.height, lineHeight) << text;
        previousWidth = size.width;
    }
    EXPECT_GT(lineHeight, 20.0f);
    EXPECT_LT(lineHeight, 30.0f);

    Size previous;
    for (float fontSize : {8.0f, 12.0f, 20.0f, 36.5f, 72.0f}) {
        Size size = LabelTTF::create("Kisah Nabi", font, fontSize)->getContentSize();
        EXPECT_GT(size.width, previous.width) << fontSize;
        EXPECT_GT(size.height, previous.height) << fontSize;
        previous = size;
    }

    // Changing the text or size changes the content size at once.
    RefPtr<LabelTTF> label = LabelTTF::create("", font, 20);
    // Empty text has no height either, not even that of one empty line.
    EXPECT_EQ(label->getContentSize(), Size());
    label->setString("Tsamud");
    Size six = label->getContentSize();
    EXPECT_GT(six.width, 0);
    label->setFontSize(40);
    // Doubling the font size should about double the width; the factor 1.8 leaves room for
    // rounding of the glyph widths.
    EXPECT_GT(label->getContentSize().width, six.width * 1.8f);
}

TEST(LabelSize, NewlinesAndFixedDimensionsShapeTheBox) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    // One unbroken line is the measure for the cases below: its width is the natural width and its
    // height is the height of one line.
    Size one = LabelTTF::create("wide line here", font, 20)->getContentSize();
    struct Case {
        const char* text;
        Size dimensions;
        float maxLineWidth;
        // Expected: width (0 = at most one's width), lines.
        float width;
        int lines;
    } cases[] = {
        // clang-format off
        {"wide line here\nx",         {},         0,  one.width, 2},
        {"wide line here\n\nx",       {},         0,  one.width, 3},
        {"x\nwide line here",         {},         0,  one.width, 2},
        {"wide line here",            {300, 200}, 0,  300,       0},
        {"wide line here",            {60, 0},    0,  60,        3},
        {"wide line here",            {0, 90},    0,  one.width, 0},
        {"wide line here",            {},         60, 0,         3},
        {"unbreakablewordthatislong", {40, 0},    0,  40,        0},
        // clang-format on
    };
    for (const auto& c : cases) {
        RefPtr<LabelTTF> label = LabelTTF::create(c.text, font, 20, c.dimensions);
        // A limit of 0 means no limit, as the cases without one keep their natural width. A limit
        // wraps the text as a box width does, but the label may end up narrower than it.
        label->setMaxLineWidth(c.maxLineWidth);
        Size size = label->getContentSize();
        // An expected width of 0 marks the case with a line limit, where only the upper bound of
        // 60 is known. A fixed box width must be met exactly, however short the lines are.
        if (c.width > 0) {
            EXPECT_EQ(size.width, c.width) << c.text;
        } else {
            EXPECT_LE(size.width, c.maxLineWidth) << c.text;
        }
        // A fixed box height wins over the text. Otherwise the height is a whole number of lines,
        // so three lines give 3 * one.height. With neither known, as for the long word in a 40
        // wide box, more than two lines show that the word was broken.
        if (c.dimensions.height > 0) {
            EXPECT_EQ(size.height, c.dimensions.height) << c.text;
        } else if (c.lines > 0) {
            EXPECT_EQ(size.height, one.height * float(c.lines)) << c.text;
        } else {
            EXPECT_GT(size.height, one.height * 2) << c.text;  // broken inside the word
        }
        // Wrapping and measuring must not write back into the dimensions that were asked for, or a
        // later change of text would be laid out in the wrong box.
        EXPECT_EQ(label->getDimensions(), c.dimensions) << c.text;
        const TextBitmap& bitmap = label->getTextBitmap();
        // The mask is rounded up to whole pixels, so a content width of 60.2 would need 61 columns
        // and lose no ink at the edge.
        EXPECT_EQ(bitmap.width, int(std::ceil(size.width))) << c.text;
        EXPECT_EQ(bitmap.height, int(std::ceil(size.height))) << c.text;
    }
}

TEST(LabelDrawing, AlignsItsTextInTheBox) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool left, centreX, right, top, centreY, bottom;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, true, false, false, true, false, false},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, false, true, false, false, true, false},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, false, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        RefPtr<LabelTTF> label = LabelTTF::create("IM", font, 20, Size(240, 120), c.h, c.v);
        ASSERT_EQ(label->getContentSize(), Size(240, 120));
        Ink ink = inkOf(label->getTextBitmap());
        // Stops on a blank mask. Its box of zeros would otherwise pass the whole LEFT and TOP
        // case, since 0 counts as near both edges.
        ASSERT_GT(ink.right, ink.left);
        float midX = (ink.left + ink.right) / 2.0f, midY = (ink.top + ink.bottom) / 2.0f;
        // Each position is checked for being false as well as true, so left-aligned ink must also
        // be away from the centre and the right edge. The margins are 10 pixels in the 240 by 120
        // box: below 10, within 10 of 120, above 230.
        EXPECT_EQ(ink.left < 10, c.left);
        EXPECT_EQ(std::abs(midX - 120) < 10, c.centreX);
        EXPECT_EQ(ink.right > 230, c.right);
        EXPECT_EQ(ink.top < 10, c.top);
        EXPECT_EQ(std::abs(midY - 60) < 10, c.centreY);
        // The margin is 15 here because "IM" has no strokes below the baseline, so its ink ends
        // above the bottom of its line.
        EXPECT_EQ(ink.bottom > 105, c.bottom);
    }
}

TEST(LabelDrawing, DrawsItsMaskInItsColour) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    RefPtr<LabelTTF> label = LabelTTF::create("Qelum", font, 20, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setColor(Rgb::RED);
    label->setOpacity(200);
    support::RecordingCanvas canvas;
    label->draw(canvas, AffineTransform::identity());
    ASSERT_EQ(canvas.calls.size(), 1u);
    const auto& call = canvas.calls[0];
    EXPECT_EQ(call.kind, support::DrawCall::Kind::Mask);
    // The opacity becomes the alpha of the draw call, while the mask itself carries only coverage
    // and no colour.
    EXPECT_EQ(call.color, Rgba(255, 0, 0, 200));
    // The label draws from its own origin. The anchor point of (0.5, 0.5) does not shift this
    // rectangle.
    EXPECT_EQ(call.dest, Rect(Vec2(), label->getContentSize()));
    EXPECT_EQ(call.maskWidth, int(label->getContentSize().width));
    Ink ink = inkOf(label->getTextBitmap());
    EXPECT_GT(ink.right - ink.left, 40);

    label->setTextColor(Rgba(0, 255, 255, 255));
    // Without clearing, the first recorded call would still be the one made before the text colour
    // changed.
    canvas.calls.clear();
    label->draw(canvas, AffineTransform::identity());
    // Text colour and label colour combine per channel. Cyan text under the red set above has
    // nothing in common with it: 0 with 255, 255 with 0 and 255 with 0 all give 0, so the text is
    // black. The alpha is still the opacity of 200.
    EXPECT_EQ(canvas.calls.at(0).color, Rgba(0, 0, 0, 200));
}

TEST(LabelFont, MissingOrBrokenFontKeepsTheTextWithSizeZero) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    ASSERT_TRUE(support::writeBytes(folder.file("broken.ttf"), std::string(4000, '\x42')));
    ASSERT_TRUE(support::writeBytes(folder.file("empty.ttf"), ""));
    struct Case {
        std::string font;
        Size dimensions;
        const char* reason;
    } cases[] = {
        {folder.file("missing.ttf"), {}, "no such file"},
        {folder.file("missing.ttf"), {300, 40}, "no such file"},
        {folder.file("broken.ttf"), {}, "not a font"},
        {folder.file("empty.ttf"), {}, "not a font"},
    };
    // The capture is made anew for each case, so the count of one below covers this label alone.
    for (const auto& c : cases) {
        LogCapture log;
        RefPtr<LabelTTF> label = LabelTTF::create("Tazu Rore Qelum", c.font, 20, c.dimensions);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), "Tazu Rore Qelum");
        EXPECT_EQ(label->getFontName(), c.font);
        EXPECT_FALSE(label->hasFont());
        // Without a font the size is zero even for the case with a 300 by 40 box; fixed dimensions
        // count only once a font has loaded.
        EXPECT_EQ(label->getContentSize(), Size());
        EXPECT_EQ(log.count("LabelTTF: cannot load font " + c.font), 1u) << c.font;
        EXPECT_TRUE(log.contains(c.reason)) << c.font;
        // The label keeps accepting text after the failure, so callers need no check of their own
        // before they set it.
        label->setString("still here");
        EXPECT_EQ(label->getString(), "still here");
        EXPECT_EQ(label->getContentSize(), Size());
        support::RecordingCanvas canvas;
        label->draw(canvas, AffineTransform::identity());
        EXPECT_TRUE(canvas.calls.empty());
    }
}

TEST(LabelFont, AFontFoundLaterOrAnotherFontReplacesTheFirst) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    support::TempFolder folder;
    LogCapture log;
    RefPtr<LabelTTF> label = LabelTTF::create("Bintang", folder.file("Arial.ttf"), 20);
    EXPECT_EQ(label->getContentSize(), Size());
    std::filesystem::copy_file(font, folder.file("Arial.ttf"));
    // The name is the same as before, yet setting it must try the file again. If the label skipped
    // an unchanged name, or the earlier failure were remembered, the font would never appear.
    label->setFontName(folder.file("Arial.ttf"));
    EXPECT_TRUE(label->hasFont());
    EXPECT_GT(label->getContentSize().width, 0);
    label->setFontSpec(FontSpec(folder.file("nothing.ttf"), 20));
    EXPECT_EQ(label->getContentSize(), Size());
    // One message comes from the creation and one from "nothing.ttf"; the successful retry in
    // between adds none.
    EXPECT_EQ(log.count("LabelTTF: cannot load font"), 2u);
}

TEST(LabelFont, SystemFontLabelsUseAFontOfTheMachine) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    struct Case {
        const char* name;
        bool exact;
    } cases[] = {{"DejaVuSans", true}, {"dejavu sans", true}, {"Arial", false}, {"", false}, {font.c_str(), true}};
    // Names match without regard to case or spaces, and a full path works as a name too. For an
    // unknown or empty name any usable font will do, so its path is not compared.
    for (const auto& c : cases) {
        RefPtr<LabelTTF> label = LabelTTF::createWithSystemFont("Halo", c.name, 24);
        EXPECT_TRUE(label->isSystemFont());
        EXPECT_TRUE(label->hasFont()) << c.name;
        EXPECT_TRUE(std::filesystem::exists(label->getFontFilePath())) << c.name;
        if (c.exact) {
            EXPECT_EQ(label->getFontFilePath(), font) << c.name;
        }
        EXPECT_GT(label->getContentSize().width, 0) << c.name;
        // The label reports the name it was asked for, even when another font stands in;
        // getFontFilePath tells which file is in use.
        EXPECT_EQ(label->getFontName(), c.name);
    }
}

TEST(LabelFont, TrueTypeConfigurationFormWrapsAtItsLineWidth) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    RefPtr<LabelTTF> label =
        LabelTTF::createWithSpec(FontSpec(font, 18), "satu dua tiga empat lima", TextHAlignment::CENTER, 80);
    EXPECT_EQ(label->getFontSpec().fontFilePath, font);
    EXPECT_EQ(label->getFontSpec().fontSize, 18);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_LE(label->getContentSize().width, 80);
    std::string error;
    // Only a lower bound of three lines is checked, because where the five words break at a width
    // of 80 depends on the glyph widths of the font.
    EXPECT_GE(label->getContentSize().height, 3 * FontFace::load(font, error)->lineHeight(18));
}

TEST(TextDecoding, MalformedUtf8BecomesReplacementCharacters) {
    // Each byte that cannot be part of a valid character gives one replacement character, so the
    // cut sequence after "a" gives two. Bytes that are well formed but name a forbidden value are
    // refused as well: f4 90 80 80 would be 0x110000, one past the last code point.
    struct Case {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"abc", U"abc"},
        {"\xc3\xa9t\xc3\xa9", U"\u00e9t\u00e9"},
        {"\xe2\x82\xac", U"\u20ac"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"\xc3", U"\ufffd"},
        {"a\xe2\x82", U"a\ufffd\ufffd"},
        {"\xc0\xaf", U"\ufffd\ufffd"},                      // overlong
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},            // surrogate
        {"\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},  // past Unicode
        {"\xff", U"\ufffd"},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> decoded = decodeUtf8(c.text);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected);
    }
}

TEST(LabelSize, MalformedTextOrOddSizesDrawWithoutHarm) {
    support::Harness harness;  // drains what the test made
    REQUIRE_FONT(font);
    LogCapture log;
    RefPtr<LabelTTF> bytes = LabelTTF::create("\xff\xfe broken \xc3", font, 20);
    EXPECT_GT(bytes->getContentSize().width, 0);
    EXPECT_FALSE(bytes->getTextBitmap().coverage.empty());
    // Zero, negative and huge font sizes are treated like a missing font: size zero, an empty mask
    // and one log message for each label, hence the count of 3 below.
    for (float size : {0.0f, -5.0f, 1e9f}) {
        RefPtr<LabelTTF> label = LabelTTF::create("odd", font, size);
        EXPECT_EQ(label->getContentSize(), Size()) << size;
        EXPECT_TRUE(label->getTextBitmap().coverage.empty()) << size;
    }
    EXPECT_EQ(log.count("draws no text"), 3u);
    // A box too large to draw keeps its size and draws nothing.
    RefPtr<LabelTTF> huge = LabelTTF::create("x", font, 20, Size(100000, 100000));
    EXPECT_EQ(huge->getContentSize(), Size(100000, 100000));
    EXPECT_TRUE(huge->getTextBitmap().coverage.empty());
}
