// The software renderer: drawing order, pictures and their flips, cuts and tints, opacity, layers,
// the view's mapping with its letterbox, transitions, and trees it must survive.
#include "support/Harness.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SoftwareCanvas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

using engine::Rgba;
using engine::Vec2;

namespace {

// Draws small scenes built in code and compares single pixels with colours worked out beforehand.
// Most node tests are table rows: drawOnGround puts the nodes on a grey 200 x 200 layer, and
// probes name a design point with the colour due there. Transitions and the letterbox set up their
// own harness, because they need several frames or a window unlike the design, while the canvas
// test draws straight into an image. Nodes are created after the harness they run in, and a frame
// is stepped before the renderer is asked to draw.
const Rgba kGround{50, 50, 50, 255};
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

Rgba pixel(const engine::Image& image, int x, int y) {
    // No bounds check: callers assert the image size first or use points known to be inside. Row 0
    // is the top row.
    const uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The pixel under a design point, when the frame is the design.
Rgba at(const engine::Image& image, Vec2 point) {
    // Takes the height from the image, so it serves windows of different sizes. In a 200-high
    // image, y 199.5 is row 0 and y 0.5 is row 199.
    return pixel(image, int(std::floor(point.x)), int(std::floor(image.height - point.y)));
}

// Expects an opaque dst and returns an opaque colour. Red over the grey ground at 128 gives (255 *
// 128 + 50 * 127) / 255 = 153 for red and 50 * 127 / 255 = 25 for the other two channels.
Rgba over(Rgba src, Rgba dst, int alpha) {
    auto mix = [alpha](int s, int d) { return uint8_t(std::lround((s * alpha + d * (255 - alpha)) / 255.0)); };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 2) {
    // Judged by the worst channel, alpha included, so one wrong channel cannot hide behind three
    // right ones.
    int worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                          std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// Asks colour once for each pixel, with y counted from the top row, the reverse of design space.
// The callback is finished with when this returns, so it may capture locals.
engine::Texture* texture(int width, int height, const std::function<Rgba(int x, int y)>& colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba c = colour(x, y);
            uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return engine::Texture::createWithImage(std::move(image));
}

engine::Sprite* solid(int width, int height, Rgba colour) {
    return engine::Sprite::createWithTexture(texture(width, height, [colour](int, int) { return colour; }));
}

// Left half red, right half blue.
engine::Sprite* leftRight() {
    return engine::Sprite::createWithTexture(texture(40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; }));
}

// Top half red, bottom half blue (rows count from the top).
engine::Sprite* topBottom() {
    return engine::Sprite::createWithTexture(texture(20, 40, [](int, int y) { return y < 20 ? kRed : kBlue; }));
}

// One expectation: a point in design space, y running up, and the colour the window should show
// there.
struct Probe {
    Vec2 point;
    Rgba expected;
};

// A 200 x 200 window on a grey layer; build adds the nodes under test to the layer.
engine::Image drawOnGround(const std::function<void(engine::Layer*)>& build) {
    // The frame equals the design, which at() relies on. The harness comes first because the nodes
    // are created, run and drawn while it exists.
    support::Harness harness({200, 200}, {200, 200});
    auto* scene = engine::Scene::create();
    auto* layer = engine::ColorLayer::create(kGround);
    scene->addChild(layer);
    build(layer);
    harness.runScene(scene);
    harness.frames(1);
    engine::Renderer renderer;
    // Returned by value, so the caller's image outlives the renderer, the harness and the scene,
    // which go when this function ends.
    return renderer.drawFrame();
}

}  // namespace

TEST(Render, DrawsNodesAsTheirPropertiesSay) {
    // Each row builds its own tree in its own window, so rows can be added or reordered freely. A
    // centred 40 x 40 picture at (100, 100) covers 80 to 120 both ways; the probes keep clear of
    // edges, where filtering could mix colours.
    struct Case {
        const char* name;
        std::function<void(engine::Layer*)> build;
        std::vector<Probe> probes;
    } cases[] = {
        {"a child below zero is drawn under its parent",
         [](engine::Layer* layer) {
             auto* parent = solid(40, 40, kRed);
             parent->setPosition(100, 100);
             auto* child = solid(80, 80, kGreen);
             // Child positions count from the parent's bottom-left corner, so (20, 20) is the
             // middle of the 40 x 40 parent. The child covers 60 to 140: at 70 it shows alone, at
             // 100 the parent must hide it.
             child->setPosition(20, 20);
             parent->addChild(child, -1);
             layer->addChild(parent);
         },
         {{{100, 100}, kRed}, {{70, 70}, kGreen}}},
        {"a child above zero covers its parent",
         [](engine::Layer* layer) {
             auto* parent = solid(40, 40, kRed);
             parent->setPosition(100, 100);
             auto* child = solid(20, 20, kGreen);
             // Centred on the parent again, the child covers 90 to 110, so the parent still shows
             // at 85.
             child->setPosition(20, 20);
             parent->addChild(child, 1);
             layer->addChild(parent);
         },
         {{{100, 100}, kGreen}, {{85, 85}, kRed}}},
        {"siblings of one z draw in the order they were added",
         [](engine::Layer* layer) {
             auto* first = solid(40, 40, kRed);
             auto* second = solid(40, 40, kBlue);
             first->setPosition(100, 100);
             // The second picture covers 90 to 130. At 100 both are present and the later one
             // wins; at 85 there is only the first.
             second->setPosition(110, 100);
             layer->addChild(first);
             layer->addChild(second);
         },
         {{{100, 100}, kBlue}, {{85, 100}, kRed}}},
        {"an invisible node hides its children",
         [](engine::Layer* layer) {
             auto* parent = solid(40, 40, kRed);
             parent->setPosition(100, 100);
             // The child stays visible itself, so ground at the centre shows that hiding the
             // parent stopped the whole branch.
             parent->setVisible(false);
             auto* child = solid(40, 40, kGreen);
             child->setPosition(20, 20);
             parent->addChild(child);
             layer->addChild(parent);
         },
         {{{100, 100}, kGround}}},
        {"flipped across, the right half shows on the left",
         [](engine::Layer* layer) {
             auto* sprite = leftRight();
             sprite->setPosition(100, 100);
             // The picture covers 80 to 120 across, so 90 lies in its left half, which is red when
             // not flipped.
             sprite->setFlippedX(true);
             layer->addChild(sprite);
         },
         {{{90, 100}, kBlue}, {{110, 100}, kRed}}},
        {"flipped upside down, the bottom half shows on top",
         [](engine::Layer* layer) {
             auto* sprite = topBottom();
             sprite->setPosition(100, 100);
             // Design y 110 is in the upper half, which is red when not flipped; the unflipped
             // case that follows probes the same two points.
             sprite->setFlippedY(true);
             layer->addChild(sprite);
         },
         {{{100, 110}, kBlue}, {{100, 90}, kRed}}},
        {"unflipped, the picture's top row is on top",
         [](engine::Layer* layer) {
             auto* sprite = topBottom();
             sprite->setPosition(100, 100);
             layer->addChild(sprite);
         },
         {{{100, 110}, kRed}, {{100, 90}, kBlue}}},
        {"a negative scale mirrors",
         [](engine::Layer* layer) {
             auto* sprite = leftRight();
             sprite->setPosition(100, 100);
             // Twice as wide and mirrored about the anchor in the middle: the picture covers 60 to
             // 140, with blue now on the left. The probe at 45 checks that it reaches no further.
             sprite->setScaleX(-2);
             layer->addChild(sprite);
         },
         {{{70, 100}, kBlue}, {{130, 100}, kRed}, {{45, 100}, kGround}}},
        {"the anchor point sits at the position",
         [](engine::Layer* layer) {
             auto* sprite = solid(40, 40, kRed);
             // With the anchor at the bottom-left corner the picture covers 100 to 140 both ways,
             // so 98 and 142 fall just outside.
             sprite->setAnchorPoint({0, 0});
             sprite->setPosition(100, 100);
             layer->addChild(sprite);
         },
         {{{138, 138}, kRed}, {{101, 101}, kRed}, {{98, 120}, kGround}, {{120, 142}, kGround}}},
        {"the colour tints the picture",
         [](engine::Layer* layer) {
             auto* sprite = solid(40, 40, kWhite);
             sprite->setPosition(100, 100);
             // Tinting multiplies the channels, so a white picture takes on exactly the tint.
             sprite->setColor({100, 150, 200});
             layer->addChild(sprite);
         },
         {{{100, 100}, {100, 150, 200, 255}}}},
        {"opacity cascades to the children",
         [](engine::Layer* layer) {
             auto* holder = engine::Node::create();
             // The holder draws nothing itself. Its opacity can only be seen through the child,
             // whose own opacity is left alone.
             holder->setOpacityCascades(true);
             holder->setOpacity(128);
             auto* sprite = solid(40, 40, kRed);
             sprite->setPosition(100, 100);
             holder->addChild(sprite);
             layer->addChild(holder);
         },
         {{{100, 100}, over(kRed, kGround, 128)}}},
        {"the picture's own alpha blends",
         [](engine::Layer* layer) {
             // The alpha is in the pixels here, not in the node's opacity. Over the ground, 64
             // gives about (37, 37, 101).
             auto* sprite = solid(40, 40, {0, 0, 255, 64});
             sprite->setPosition(100, 100);
             layer->addChild(sprite);
         },
         {{{100, 100}, over(kBlue, kGround, 64)}}},
        {"a rectangle is cut from the picture's top-left corner",
         [](engine::Layer* layer) {
             auto* sheet = texture(
                 40, 40, [](int x, int y) { return y < 20 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kWhite); });
             // The rectangle counts y from the top, so this is the green quarter; counted from the
             // bottom it would be the white one. Scaled by 2 it covers 80 to 120, and the probes
             // near two opposite corners would show a neighbouring quarter.
             auto* sprite = engine::Sprite::createWithTexture(sheet, engine::Rect(20, 0, 20, 20));
             sprite->setPosition(100, 100);
             sprite->setScale(2);
             layer->addChild(sprite);
         },
         {{{85, 85}, kGreen}, {{115, 115}, kGreen}, {{125, 100}, kGround}}},
        {"a rectangle reaching past the picture draws nothing there",
         [](engine::Layer* layer) {
             // Only columns 10 to 19 of the 20 exist in the picture. The sprite keeps its full
             // width of 20, covering 90 to 110, so its right half from 100 on stays ground.
             auto* sprite = engine::Sprite::createWithTexture(texture(20, 20, [](int, int) { return kRed; }),
                                                              engine::Rect(10, 0, 20, 20));
             sprite->setPosition(100, 100);
             layer->addChild(sprite);
         },
         {{{95, 100}, kRed}, {{105, 100}, kGround}}},
        {"a half-transparent colour layer blends over the one below",
         [](engine::Layer* layer) {
             // Without a size the layer covers the window, hence the second probe close to the
             // top-left corner.
             layer->addChild(engine::ColorLayer::create({0, 0, 255, 128}));
         },
         {{{100, 100}, over(kBlue, kGround, 128)}, {{2, 198}, over(kBlue, kGround, 128)}}},
        {"a colour layer of a given size fills only that",
         [](engine::Layer* layer) {
             auto* part = engine::ColorLayer::create(kGreen, 50, 30);
             // A layer is placed by its bottom-left corner, unlike the sprites above: it covers 10
             // to 60 across and 20 to 50 up.
             part->setPosition(10, 20);
             layer->addChild(part);
         },
         {{{11, 21}, kGreen}, {{59, 49}, kGreen}, {{61, 30}, kGround}, {{30, 51}, kGround}}},
        {"a gradient runs from its start colour at the top to its end colour at the bottom",
         [](engine::Layer* layer) { layer->addChild(engine::GradientLayer::create(kRed, kBlue)); },
         {{{100, 199.5f}, kRed}, {{100, 0.5f}, kBlue}}},
        {"a gradient turned to run left to right",
         [](engine::Layer* layer) {
             // The vector sets the direction from start to end colour; (1, 0) runs to the right,
             // where the default runs down.
             layer->addChild(engine::GradientLayer::create(kRed, kBlue, {1, 0}));
         },
         {{{0.5f, 100}, kRed}, {{199.5f, 100}, kBlue}}},
    };
    for (const Case& c : cases) {
        engine::Image image = drawOnGround(c.build);
        // A wrong size ends the test before the probes index the buffer.
        ASSERT_EQ(image.width, 200) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(at(image, p.point), p.expected, 3)) << c.name << " at " << p.point;
    }
}

TEST(Render, GradientPassesThroughTheMiddleColourHalfWay) {
    engine::Image image =
        drawOnGround([](engine::Layer* layer) { layer->addChild(engine::GradientLayer::create(kRed, kBlue)); });
    // Half way, red and blue each stand at about half of 255; the tolerance of 3 covers the half
    // pixel between the row's centre and the true middle.
    Rgba middle = at(image, {100, 100});
    EXPECT_NEAR(middle.r, 128, 3);
    EXPECT_NEAR(middle.b, 128, 3);
    // Monotonic from top to bottom.
    int previous = -1;
    // Equal neighbours are allowed, since rounding may repeat a value. Starting previous at -1
    // lets row 0 pass with no blue at all.
    for (int row = 0; row < 200; ++row) {
        int blue = pixel(image, 100, row).b;
        EXPECT_GE(blue, previous) << row;
        previous = blue;
    }
}

TEST(Render, MapsDesignPointsThroughTheViewAndKeepsTheLetterboxBlack) {
    // 1024 x 768 shown whole on 1920 x 1080: scale 1.40625, 240 black columns each side.
    support::Harness harness({1920, 1080}, {1024, 768}, engine::FitPolicy::ShowAll);
    auto* scene = engine::Scene::create();
    auto* layer = engine::ColorLayer::create(kGround);
    scene->addChild(layer);
    // At 1.40625 pixels a unit it covers columns 240 to about 254 and rows from about 1066 down,
    // so pixel (256, 1064) just misses it.
    auto* corner = solid(10, 10, kRed);  // the design frame's bottom-left corner
    corner->setAnchorPoint({0, 0});
    layer->addChild(corner);
    auto* overhang = solid(400, 10, kGreen);  // reaches past the design frame's right edge
    overhang->setAnchorPoint({0, 0});
    // Its left edge is at column 240 + 900 * 1.40625, about 1505, and unclipped it would end near
    // 2068. The design frame ends at 1680, so column 1600 is green and 1700 must be black.
    overhang->setPosition(900, 400);
    layer->addChild(overhang);
    harness.runScene(scene);
    harness.frames(1);

    engine::Renderer renderer;
    const engine::Image& image = renderer.drawFrame();
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 1080);
    const Rgba black{0, 0, 0, 255};
    struct Case {
        const char* where;
        // Window pixels with row 0 at the top, not design points: at() would be wrong here, where
        // frame and design differ.
        int x, y;
        Rgba expected;
    } cases[] = {
        {"left letterbox", 100, 540, black},
        {"right letterbox", 1800, 540, black},
        {"just left of the frame", 239, 540, black},
        {"just inside the frame", 241, 540, kGround},
        {"the corner picture, 14 pixels square", 245, 1075, kRed},
        {"beyond the corner picture", 256, 1064, kGround},
        {"the overhang inside the frame", 1600, 512, kGreen},
        {"the overhang clipped by the letterbox", 1700, 512, black},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(pixel(image, c.x, c.y), c.expected)) << c.where;
}

TEST(Render, TransitionsCombineTheirTwoScenesByProgress) {
    const Rgba black{0, 0, 0, 255};
    using Make = std::function<engine::Transition*(engine::Scene*)>;
    // The old scene is red and the new one blue. A fade spends half its time on each: at 0.25 red
    // has dropped to half, at 0.75 blue has risen to half. A page edge at 0.25 stands a quarter of
    // 160 in, at 120 going forward and at 40 going back. The slide at 0.5 has covered the upper 60
    // of 120 rows.
    struct Case {
        const char* name;
        Make make;
        double progress;
        std::vector<Probe> probes;  // on a 160 x 120 window
    } cases[] = {
        {"fade, first half: out to black",
         [](engine::Scene* s) { return engine::FadeTransition::create(1, s); },
         0.25,
         {{{80, 60}, {128, 0, 0, 255}}}},
        {"fade, half way: all black",
         [](engine::Scene* s) { return engine::FadeTransition::create(1, s); },
         0.5,
         {{{80, 60}, black}}},
        {"fade, second half: black to in",
         [](engine::Scene* s) { return engine::FadeTransition::create(1, s); },
         0.75,
         {{{80, 60}, {0, 0, 128, 255}}}},
        {"fade through white",
         [](engine::Scene* s) { return engine::FadeTransition::create(1, s, engine::Rgb::WHITE); },
         0.25,
         {{{80, 60}, {255, 128, 128, 255}}}},
        {"page turn: the next page shows from the right edge",
         [](engine::Scene* s) { return engine::PageTurnTransition::create(1, s, false); },
         0.25,
         {{{10, 60}, kRed}, {{110, 60}, kRed}, {{130, 60}, kBlue}, {{155, 60}, kBlue}}},
        {"page turn back: the page before comes over from the left",
         [](engine::Scene* s) { return engine::PageTurnTransition::create(1, s, true); },
         0.25,
         {{{5, 60}, kBlue}, {{30, 60}, kBlue}, {{50, 60}, kRed}, {{150, 60}, kRed}}},
        {"slide in from the top, half way",
         [](engine::Scene* s) { return engine::SlideInTransition::create(1, s); },
         0.5,
         {{{80, 30}, kRed}, {{80, 58}, kRed}, {{80, 62}, kBlue}, {{80, 110}, kBlue}}},
    };
    for (const Case& c : cases) {
        support::Harness harness({160, 120}, {160, 120});
        // Transitions last 1 second, so a step of 0.05 makes one frame a twentieth of the
        // progress.
        harness.setStep(0.05);
        // One flat colour over the whole window, so a pixel tells which scene it came from or how
        // far the two are mixed.
        auto makeScene = [](Rgba colour) {
            auto* scene = engine::Scene::create();
            scene->addChild(engine::ColorLayer::create(colour));
            return scene;
        };
        // The red scene has to be running before it is replaced, or there would be nothing to
        // leave.
        harness.runScene(makeScene(kRed));
        harness.frames(1);
        engine::Transition* transition = c.make(makeScene(kBlue));
        harness.director()->replaceScene(transition);
        // The extra frame starts the transition at progress 0. For 0.25 that makes 1 + 5 = 6
        // frames; lround keeps an inexact quotient such as 0.75 / 0.05 from losing a frame.
        harness.frames(1 + int(std::lround(c.progress / 0.05)));
        ASSERT_TRUE(harness.director()->isTransitionRunning()) << c.name;
        // Checks the frame count itself first, so that a timing change is not reported as a wrong
        // colour.
        ASSERT_NEAR(transition->getProgress(), c.progress, 1e-3) << c.name;
        engine::Renderer renderer;
        const engine::Image& image = renderer.drawFrame();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(at(image, p.point), p.expected)) << c.name << " at " << p.point;
    }
}

TEST(Render, TiledFadesSweepFromTheirCorner) {
    // How blue the window is at points along its diagonal, from the bottom-left corner up.
    auto diagonal = [](bool fromBottomLeft, double progress) {
        // A new harness for each call, so samples at different progress do not depend on one
        // another.
        support::Harness harness({160, 120}, {160, 120});
        harness.setStep(0.05);
        auto* out = engine::Scene::create();
        out->addChild(engine::ColorLayer::create(kRed));
        harness.runScene(out);
        harness.frames(1);
        auto* in = engine::Scene::create();
        in->addChild(engine::ColorLayer::create(kBlue));
        harness.director()->replaceScene(
            fromBottomLeft ? engine::TileFadeTransition::create(1, in, engine::TileFadeTransition::FromBottomLeft)
                           : engine::TileFadeTransition::create(1, in, engine::TileFadeTransition::FromTopRight));
        harness.frames(1 + int(std::lround(progress / 0.05)));
        engine::Renderer renderer;
        const engine::Image& image = renderer.drawFrame();
        std::vector<int> blue;
        // Eight points from (5, 5) to (155, 115). The red scene has no blue, so the blue channel
        // alone measures how far the new scene has come in.
        for (int i = 0; i < 8; ++i) blue.push_back(at(image, {5 + i * 150 / 7.0f, 5 + i * 110 / 7.0f}).b);
        return blue;
    };
    for (bool fromBottomLeft : {true, false}) {
        const char* name = fromBottomLeft ? "from the bottom left" : "from the top right";
        std::vector<int> early = diagonal(fromBottomLeft, 0.3), later = diagonal(fromBottomLeft, 0.6);
        if (!fromBottomLeft) {
            // The samples run from the bottom left; reversed, index 0 is the starting corner for
            // both directions and one set of checks serves them.
            std::reverse(early.begin(), early.end());
            std::reverse(later.begin(), later.end());
        }
        // Never bluer further from the starting corner; the far corner not begun early on.
        for (std::size_t i = 1; i < early.size(); ++i) {
            // Equal values are fine: tiles already finished or not yet begun have the same blue.
            EXPECT_LE(early[i], early[i - 1]) << name << " " << i;
            EXPECT_LE(later[i], later[i - 1]) << name << " " << i;
        }
        EXPECT_GT(early.front(), 0) << name;
        EXPECT_EQ(early.back(), 0) << name;
        // Index 4 lies a little past the middle of the diagonal, where the sweep must have
        // advanced between 0.3 and 0.6.
        EXPECT_GT(later[4], early[4]) << name;
        EXPECT_EQ(diagonal(fromBottomLeft, 0).front(), 0) << name;
    }
}

TEST(Render, CanvasAddsParticlesAndFillsTextMasks) {
    engine::Image image;
    image.width = 20;
    image.height = 10;
    image.rgba.assign(20 * 10 * 4, 0);
    // Sets the alpha bytes only, which turns the zeroed buffer into opaque black.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // Copied before anything is drawn, to give the mask a clean background of its own.
    const engine::Image black = image;
    engine::SoftwareCanvas canvas(image, {0, 0, 20, 10});
    // Node space is the image itself, turned so that y runs up.
    const engine::AffineTransform toWindow{1, 0, 0, -1, 0, 10};

    // A flat colour, so stretching 2 x 2 texels over 10 x 10 pixels cannot change it. Two layers
    // add up to (200, 120, 40); with three, red would be 300 and stops at 255 while green reaches
    // 180 and blue 60.
    auto* glow = texture(2, 2, [](int, int) { return Rgba{100, 60, 20, 255}; });
    for (int twice = 0; twice < 2; ++twice)
        canvas.drawTexture(toWindow, *glow, {0, 0, 2, 2}, {0, 0, 10, 10}, kWhite, false, false, true);
    // Additive light saturates rather than wraps.
    for (int thrice = 0; thrice < 3; ++thrice)
        canvas.drawTexture(toWindow, *glow, {0, 0, 2, 2}, {10, 0, 10, 10}, kWhite, false, false, true);

    // One coverage byte for each texel. Over the 10 x 10 target each covers 5 x 5 pixels, so pixel
    // (7, 7) falls in the last texel and white at 128 over black gives 128.
    const uint8_t mask[] = {255, 0, 0, 128};  // 2 x 2, rows from the top
    engine::Image text = black;
    // Drawn on a separate image because the mask takes the same left half as the first additive
    // quads.
    engine::SoftwareCanvas textCanvas(text, {0, 0, 20, 10});
    textCanvas.drawMask(toWindow, mask, 2, 2, {0, 0, 10, 10}, kWhite);

    struct Case {
        const char* what;
        const engine::Image* in;
        int x, y;
        Rgba expected;
    } cases[] = {
        {"two additive quads", &image, 5, 5, {200, 120, 40, 255}},
        {"three additive quads, saturated", &image, 15, 5, {255, 180, 60, 255}},
        {"mask, full coverage (top left)", &text, 2, 2, kWhite},
        {"mask, no coverage (top right)", &text, 7, 2, {0, 0, 0, 255}},
        {"mask, half coverage (bottom right)", &text, 7, 7, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(pixel(*c.in, c.x, c.y), c.expected)) << c.what;
    // No harness runs in this test, so the pool is drained by hand, and only after the last use of
    // glow, which is not retained.
    engine::AutoreleasePool::drain();
}

TEST(Render, SurvivesTransformsThatCollapseOrOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Values chosen to break steps of the mapping: zero scales leave no inverse, NaN fails
    // ordinary comparisons, and 3e9 or 40 * 1e30 are finite floats far outside the range of a
    // 32-bit int.
    struct Case {
        const char* name;
        std::function<void(engine::Sprite*)> change;
    } cases[] = {
        // clang-format off
        {"scale 0", [](engine::Sprite* s) { s->setScale(0); }},
        {"scale 0 across only", [](engine::Sprite* s) { s->setScaleX(0); }},
        {"NaN position", [nan](engine::Sprite* s) { s->setPosition(nan, 100); }},
        {"NaN rotation", [nan](engine::Sprite* s) { s->setRotation(nan); }},
        {"infinite scale", [inf](engine::Sprite* s) { s->setScale(inf); }},
        {"enormous scale", [](engine::Sprite* s) { s->setScale(1e30f); }},
        {"tiny scale", [](engine::Sprite* s) { s->setScale(1e-30f); }},
        {"far away", [](engine::Sprite* s) { s->setPosition(3e9f, -3e9f); }},
        {"far away and enormous", [](engine::Sprite* s) { s->setPosition(-1e20f, 1e20f); s->setScale(1e19f); }},
        // clang-format on
    };
    for (const Case& c : cases) {
        engine::Image image = drawOnGround([&](engine::Layer* layer) {
            auto* sprite = solid(40, 40, kRed);
            sprite->setPosition(100, 100);
            // Runs after the normal position is set, so a case that changes only scale or rotation
            // still lies in the middle of the window.
            c.change(sprite);
            layer->addChild(sprite);
        });
        // The buffer must keep its full size; an empty one would let the alpha loop pass without
        // checking anything.
        ASSERT_EQ(image.rgba.size(), 200u * 200u * 4u) << c.name;
        // Whatever is drawn, the frame stays opaque.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) ASSERT_EQ(image.rgba[i], 255) << c.name;
    }
}

TEST(Render, AFrameWithoutAViewOrTooLargeIsEmpty) {
    {
        // With no director there is no view to draw. This comes before the harness below is built,
        // so that the harness is not left with a destroyed director.
        engine::Director::destroyInstance();
        engine::Renderer renderer;
        EXPECT_TRUE(renderer.drawFrame().rgba.empty());
    }
    support::Harness harness({200, 200}, {200, 200});
    // 100000 x 100000 pixels at 4 bytes each would be 40,000,000,000 bytes, and even the pixel
    // count overflows a 32-bit int.
    auto* tooLarge = engine::View::createWithFrameSize("large", {100000, 100000});
    engine::Renderer renderer;
    // The null scene is not what is refused on purpose: the view's size is what this case is
    // about.
    EXPECT_TRUE(renderer.drawScene(nullptr, *tooLarge).rgba.empty());
    std::string error;
    // After a refused frame there is no picture to write, so writePng fails and says why.
    EXPECT_FALSE(renderer.writePng("/tmp/never-written.png", &error));
    EXPECT_FALSE(error.empty());
}
