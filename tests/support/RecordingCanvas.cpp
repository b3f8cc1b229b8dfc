#include "support/RecordingCanvas.h"

namespace support {

using namespace engine;

void RecordingCanvas::fillRect(const AffineTransform& toWindow, const Rect& rect, Rgba color) {
    DrawCall call;
    call.kind = DrawCall::Kind::Rect;
    call.toWindow = toWindow;
    call.dest = rect;
    call.color = color;
    calls.push_back(call);
}

void RecordingCanvas::fillGradient(const AffineTransform& toWindow, const Rect& rect, Rgba start, Rgba,
                                   Vec2) {
    DrawCall call;
    call.kind = DrawCall::Kind::Gradient;
    call.toWindow = toWindow;
    call.dest = rect;
    call.color = start;
    calls.push_back(call);
}

void RecordingCanvas::drawTexture(const AffineTransform& toWindow, const Texture& texture, const Rect& source,
                                  const Rect& dest, Rgba color, bool flipX, bool flipY, bool additive) {
    DrawCall call;
    call.kind = DrawCall::Kind::Texture;
    call.toWindow = toWindow;
    call.texture = &texture;
    call.source = source;
    call.dest = dest;
    call.color = color;
    call.flipX = flipX;
    call.flipY = flipY;
    call.additive = additive;
    calls.push_back(call);
}

void RecordingCanvas::drawMask(const AffineTransform& toWindow, const uint8_t* mask, int width, int height,
                               const Rect& dest, Rgba color) {
    DrawCall call;
    call.kind = DrawCall::Kind::Mask;
    call.toWindow = toWindow;
    call.dest = dest;
    call.color = color;
    call.maskWidth = width;
    call.maskHeight = height;
    call.mask.assign(mask, mask + std::size_t(width) * std::size_t(height));
    calls.push_back(call);
}

}  // namespace support
