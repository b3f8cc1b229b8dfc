// The software renderer's canvas: draws the rectangles, pictures and text masks of nodes into an
// RGBA image (rows from the top) with nearest sampling and source-over or additive blending. The
// transforms it is given map node space to the image's pixels; nothing lands outside its clip.
#pragma once

#include "engine/scene/Canvas.h"
#include "engine/scene/Texture.h"

namespace engine {

// Columns [x0, x1) and rows [y0, y1) of an image.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

class SoftwareCanvas : public Canvas {
public:
    // The clip is cut to the image.
    SoftwareCanvas(Image& target, PixelRect clip);

    void fillRect(const AffineTransform& toWindow, const Rect& rect, Rgba color) override;
    void fillGradient(const AffineTransform& toWindow, const Rect& rect, Rgba start, Rgba end, Vec2 direction) override;
    void drawTexture(const AffineTransform& toWindow, const Texture& texture, const Rect& source, const Rect& dest,
                     Rgba color, bool flipX, bool flipY, bool additive) override;
    void drawMask(const AffineTransform& toWindow, const uint8_t* mask, int width, int height, const Rect& dest,
                  Rgba color) override;

    const PixelRect& clip() const { return _clip; }

private:
    template <class Shade>
    void rasterise(const AffineTransform& toWindow, const Rect& rect, Shade&& shade);

    Image& _target;
    PixelRect _clip;
};

}  // namespace engine
