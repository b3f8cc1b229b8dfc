// A snapshot of a small scene: a rotated, scaled, half-transparent picture on a colour layer and a
// label, checked against pixels worked out by hand, then written as PNG and read back with libpng.
#include "support/Harness.h"
#include "support/TempFolder.h"

#include "engine/draw/Renderer.h"
#include "engine/scene/FontFace.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

using engine::Rgba;

namespace {

// Builds one scene, draws it with the software renderer and checks it three ways: chosen pixels
// against predicted colours, the extent of the label's text, and the PNG written from the frame.
// SnapshotScene sets up the harness and nodes, a fresh Renderer draws them, and the free helpers
// predict where a picture point lands and which colour it blends to. A drawing must come before
// writePng, which takes no image and writes what that renderer drew; the last test covers the
// refusals.
constexpr int kWidth = 640, kHeight = 480;
const Rgba kLayer{20, 60, 200, 255};
const Rgba kLeft{230, 30, 30, 255};    // the picture's left half
const Rgba kRight{240, 220, 40, 255};  // and its right half
constexpr int kOpacity = 128;
const engine::Vec2 kCentre{320, 240};
constexpr float kDegrees = 30, kScale = 1.5f;

Rgba pixel(const engine::Image& image, int x, int y) {
    // Four bytes a pixel, row after row from the top. The index is unchecked, so x and y must lie
    // inside the image; widening to size_t comes before the multiplication.
    const uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The window pixel under a design point (the frame is the design here; rows run down).
Rgba at(const engine::Image& image, engine::Vec2 point) {
    // The flip comes before the floor: design y 217.5 gives 262.5, row 262. A point needs y above
    // 0 and at most 480 to hit a row.
    return pixel(image, int(std::floor(point.x)), int(std::floor(kHeight - point.y)));
}

// Blends src over an opaque dst, so the result's alpha is fixed at 255. For kLeft over kLayer at
// 128, red is (230 * 128 + 20 * 127) / 255 = 125.4, stored as 125.
Rgba over(Rgba src, Rgba dst, int alpha) {
    auto mix = [alpha](int s, int d) { return uint8_t(std::lround((s * alpha + d * (255 - alpha)) / 255.0)); };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

// Where a point of the picture (from its centre, unscaled) lands: scaled, then turned clockwise.
engine::Vec2 onScreen(engine::Vec2 local) {
    // Design y runs up, so a clockwise turn subtracts x * sin from y. The point (30, 0) scales to
    // (45, 0) and lands at about (358.97, 217.5), right of the centre and below it.
    const double r = kDegrees * std::numbers::pi / 180;
    const double x = local.x * kScale, y = local.y * kScale;
    return {float(kCentre.x + x * std::cos(r) + y * std::sin(r)), float(kCentre.y - x * std::sin(r) + y * std::cos(r))};
}

::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 2) {
    // The largest difference in a single channel decides, not the sum; the default tolerance of 2
    // leaves room for rounding in the blend.
    int worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                          std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

engine::Texture* halves(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With width 100, columns 0 to 49 are kLeft and 50 to 99 kRight.
            Rgba c = x < width / 2 ? kLeft : kRight;
            uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return engine::Texture::createWithImage(std::move(image));
}

// The harness is a member, so it stands before the constructor body creates any node and lives as
// long as the fixture. Tests must keep the fixture alive while they draw or use label, a plain
// pointer that is not retained here.
struct SnapshotScene {
    // Frame and design have the same size, so one design unit is one pixel and at() needs no
    // scaling.
    support::Harness harness{{kWidth, kHeight}, {kWidth, kHeight}};
    engine::LabelTTF* label = nullptr;

    SnapshotScene() {
        auto* scene = engine::Scene::create();
        auto* layer = engine::ColorLayer::create(kLayer);
        scene->addChild(layer);
        auto* picture = engine::Sprite::createWithTexture(halves(100, 40));
        picture->setPosition(kCentre);
        picture->setRotation(kDegrees);
        picture->setScale(kScale);
        picture->setOpacity(kOpacity);
        layer->addChild(picture);
        std::string font = engine::FontFace::findSystemFont("DejaVu Sans");
        label = engine::LabelTTF::create("Hello", font, 40);
        label->setPosition(320, 80);
        layer->addChild(label);
        harness.runScene(scene);
        harness.frames(1);
    }
};

}  // namespace

TEST(RenderSnapshot, MatchesThePixelsWorkedOutByHand) {
    SnapshotScene scene;
    engine::Renderer renderer;
    const engine::Image& image = renderer.drawFrame();
    // The sizes are asserted, not just expected, because pixel() would index outside a smaller
    // buffer.
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    struct Case {
        const char* where;
        // Scaled, the picture reaches 75 by 30 from its centre. Offset (70, 28) is inside that box
        // unturned, but turned back by 30 degrees it becomes about (46.6, 59.2), beyond the 30, so
        // the layer shows.
        engine::Vec2 point;
        Rgba expected;
    } cases[] = {
        // Turned clockwise, the left half rises to the left and the right half sinks to the right.
        {"left half", onScreen({-30, 0}), over(kLeft, kLayer, kOpacity)},
        {"right half", onScreen({30, 0}), over(kRight, kLayer, kOpacity)},
        {"near the far left end", onScreen({-47, 17}), over(kLeft, kLayer, kOpacity)},
        // Inside the unturned picture's box, but outside the turned picture.
        {"corner the turn uncovers", {kCentre.x + 70, kCentre.y + 28}, kLayer},
        {"corner the turn uncovers, mirrored", {kCentre.x - 70, kCentre.y - 28}, kLayer},
        // Where only a counter-clockwise turn would put the right half.
        {"mirror image of the right half", {onScreen({30, 0}).x, 2 * kCentre.y - onScreen({30, 0}).y}, kLayer},
        {"window corner", {5, 5}, kLayer},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(at(image, c.point), c.expected)) << c.where << " at " << c.point;
}

TEST(RenderSnapshot, DrawsTheLabelWhereItStands) {
    SnapshotScene scene;
    // Stops here when no font was found, before missing text could be mistaken for a drawing
    // error.
    ASSERT_TRUE(scene.label->hasFont());
    engine::Renderer renderer;
    const engine::Image& image = renderer.drawFrame();

    // The white text's pixels: inside the label's box, and around its centre.
    int lit = 0, minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgba c = pixel(image, x, y);
            // Only the text passes: the blended halves reach about 130 in red and 140 in green,
            // and the layer has 20 and 60.
            if (c.r < 200 || c.g < 200) continue;
            ++lit;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    // Also guards the bounds below, which keep their inverted starting values if nothing was lit.
    ASSERT_GT(lit, 100);
    engine::Size size = scene.label->getContentSize();
    EXPECT_GE(minX, int(320 - size.width / 2) - 1);
    EXPECT_LE(maxX, int(320 + size.width / 2) + 1);
    // Rows run down, so the label's centre at design y 80 is row 400. The extra pixel on each side
    // allows for truncation and soft glyph edges.
    EXPECT_GE(minY, int(kHeight - 80 - size.height / 2) - 1);
    EXPECT_LE(maxY, int(kHeight - 80 + size.height / 2) + 1);
    EXPECT_NEAR((minX + maxX) / 2.0, 320, 6);
}

TEST(RenderSnapshot, WritesAPngThatLibpngReadsBackPixelForPixel) {
    SnapshotScene scene;
    engine::Renderer renderer;
    const engine::Image& image = renderer.drawFrame();
    support::TempFolder folder;
    const std::string path = folder.file("t0001.000.png");
    std::string error;
    ASSERT_TRUE(renderer.writePng(path, &error)) << error;

    png_image read{};
    // libpng's simplified API needs a zeroed struct with its version set before the read begins.
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str())) << read.message;
    EXPECT_EQ(int(read.width), kWidth);
    EXPECT_EQ(int(read.height), kHeight);
    // Chosen after the header is read and before PNG_IMAGE_SIZE, which works out the buffer from
    // it: 640 * 480 * 4 = 1,228,800 bytes.
    read.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
    // A row stride of 0 means tightly packed rows, the same layout as image.rgba, so the buffers
    // can be compared whole.
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) << read.message;
    EXPECT_TRUE(pixels == image.rgba);
}

TEST(RenderSnapshot, RefusesToWriteWhatCannotBeWritten) {
    support::TempFolder folder;
    struct Case {
        const char* what;
        bool draw;
        std::string path;
    } cases[] = {
        {"nothing drawn yet", false, folder.file("empty.png")},
        {"a folder that is not there", true, folder.file("missing/t.png")},
    };
    for (const Case& c : cases) {
        // Scene and renderer are new for each case, so the first case really has no earlier frame
        // to write.
        SnapshotScene scene;
        engine::Renderer renderer;
        if (c.draw) renderer.drawFrame();
        std::string error;
        EXPECT_FALSE(renderer.writePng(c.path, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused write must not leave a file behind either.
        EXPECT_FALSE(std::ifstream(c.path).good()) << c.what;
    }
}
