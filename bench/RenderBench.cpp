// The software renderer on a page-sized frame: a 1024 x 768 window with a full-screen background
// picture and 60 pictures over it, some turned, scaled and half transparent, as a story page has.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <benchmark/benchmark.h>

namespace {

// The returned texture is handed out as a raw pointer, so callers give it to a sprite before the
// autorelease pool is next drained.
engine::Texture* picture(int width, int height, bool withAlpha) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // Widening to size_t comes first, so the product isn't computed in int.
    image.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
            // Stays below 255: x = 95 of 96 gives 252.
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t((x + y) & 0xff);
            // A round picture with a soft edge, like a cut-out body part.
            int dx = x - width / 2, dy = y - height / 2, r = width / 2;
            // Squared distances avoid a root. At width 96, r is 48, so the limits are 1728 and
            // 2304: dx = 45, dy = 0 gives 2025, hence 128.
            p[3] = !withAlpha ? 255 : dx * dx + dy * dy < r * r * 3 / 4 ? 255 : dx * dx + dy * dy < r * r ? 128 : 0;
        }
    return engine::Texture::createWithImage(std::move(image));
}

struct Page {
    // Holds the scene across the pool drain, and is released only after the destructor body has
    // destroyed the director.
    engine::RefPtr<engine::Scene> scene;

    Page() {
        engine::setLogToStandardError(false);
        engine::Director* director = engine::Director::getInstance();
        director->setView(engine::View::createWithFrameSize("bench", {1024, 768}));
        scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* background = engine::Sprite::createWithTexture(picture(1024, 768, false));
        background->setPosition(512, 384);
        layer->addChild(background);
        // Three textures serve all 60 sprites, 20 each.
        engine::Texture* parts[] = {picture(96, 96, true), picture(160, 200, true), picture(240, 120, true)};
        for (int i = 0; i < 60; ++i) {
            auto* sprite = engine::Sprite::createWithTexture(parts[i % 3]);
            // The remainders keep centres within x 40 to 983 and y 40 to 727, inside the window.
            sprite->setPosition(float(40 + (i * 97) % 944), float(40 + (i * 53) % 688));
            // The differing divisors mix the effects: sprite 57 is turned 39 degrees, scaled and
            // faded, but not flipped.
            if (i % 4 == 1) sprite->setRotation(float(i * 7 % 360));
            if (i % 5 == 2) sprite->setScale(1.3f);
            if (i % 6 == 3) sprite->setOpacity(160);
            if (i % 7 == 4) sprite->setFlippedX(true);
            layer->addChild(sprite, i % 3);
        }
        director->runScene(scene.get());
        engine::AutoreleasePool::drain();
    }
    ~Page() { engine::Director::destroyInstance(); }
};

void RenderPageFrame(benchmark::State& state) {
    Page page;
    engine::Renderer renderer;
    // No director step runs between draws, so animation costs stay out of the timing.
    for (auto _ : state) {
        const engine::Image& image = renderer.drawFrame();
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RenderPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
