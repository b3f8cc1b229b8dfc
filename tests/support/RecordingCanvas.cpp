/*
 * Turns each canvas call into a DrawCall at the end of one list, so the list's order is the
 * drawing order, and fields a kind has no use for keep their defaults. Rectangles are stored as
 * given, beside their transform; only inkBounds applies it, when a test asks where a mask's ink
 * lands.
 */
#include "support/RecordingCanvas.h"

#include <algorithm>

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

// Only the start colour is kept; the end colour and the direction are dropped.
void RecordingCanvas::fillGradient(const AffineTransform& toWindow, const Rect& rect, Rgba start, Rgba, Vec2) {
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
    // Kept as a pointer, so the texture must outlive any test code that reads it through the call.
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
    // The coverage is copied, one byte a pixel, so the caller's buffer may change afterwards.
    call.mask.assign(mask, mask + std::size_t(width) * std::size_t(height));
    calls.push_back(call);
}

Rect inkBounds(const DrawCall& call) {
    // The bounds start inside out, so the first inked pixel sets all four.
    int left = call.maskWidth, right = -1, top = call.maskHeight, bottom = -1;
    for (int row = 0; row < call.maskHeight; ++row)
        for (int col = 0; col < call.maskWidth; ++col)
            if (call.mask[std::size_t(row) * std::size_t(call.maskWidth) + std::size_t(col)]) {
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    // No pixel had coverage; this also keeps an empty mask away from the divisions below.
    if (right < 0) return Rect();
    // Mask rows run down from the top of the destination.
    const float sx = call.dest.size.width / float(call.maskWidth), sy = call.dest.size.height / float(call.maskHeight);
    // The right edge is the far side of the last inked column, hence the + 1.
    const float x0 = call.dest.origin.x + float(left) * sx, x1 = call.dest.origin.x + float(right + 1) * sx;
    // Rows count down while y counts up. With a destination 20 high at y 0 and 10 mask rows, sy is
    // 2; ink in rows 1 to 3 gives yTop 20 - 2 = 18 and yBottom 20 - 8 = 12.
    const float yTop = call.dest.origin.y + call.dest.size.height - float(top) * sy;
    const float yBottom = call.dest.origin.y + call.dest.size.height - float(bottom + 1) * sy;
    return call.toWindow.apply(Rect(x0, yBottom, x1 - x0, yTop - yBottom));
}

}  // namespace support
