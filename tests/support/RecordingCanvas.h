// A canvas that keeps every call a node makes on it, so tests can read what a node would draw
// (which texture and rectangle, where, in which colour) without a renderer, and where a label's
// glyphs land.
#pragma once

#include "engine/scene/Canvas.h"

#include <vector>

namespace support {

struct DrawCall {
    enum class Kind { Rect, Gradient, Texture, Mask } kind = Kind::Rect;
    engine::AffineTransform toWindow;
    const engine::Texture* texture = nullptr;
    engine::Rect source;
    engine::Rect dest;
    engine::Rgba color;
    bool flipX = false, flipY = false, additive = false;
    int maskWidth = 0, maskHeight = 0;
    std::vector<uint8_t> mask;
};

class RecordingCanvas : public engine::Canvas {
public:
    void fillRect(const engine::AffineTransform& toWindow, const engine::Rect& rect, engine::Rgba color) override;
    void fillGradient(const engine::AffineTransform& toWindow, const engine::Rect& rect, engine::Rgba start,
                      engine::Rgba end, engine::Vec2 direction) override;
    void drawTexture(const engine::AffineTransform& toWindow, const engine::Texture& texture,
                     const engine::Rect& source, const engine::Rect& dest, engine::Rgba color, bool flipX, bool flipY,
                     bool additive) override;
    void drawMask(const engine::AffineTransform& toWindow, const uint8_t* mask, int width, int height,
                  const engine::Rect& dest, engine::Rgba color) override;

    std::vector<DrawCall> calls;
};

// Where a mask call put ink: the bounds, in window points, of its pixels with any coverage; an
// empty rectangle when it has none.
engine::Rect inkBounds(const DrawCall& call);

}  // namespace support
