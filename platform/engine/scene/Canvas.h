// What a node draws on. The software renderer implements it; nodes describe their pictures in
// node space and the canvas maps them to the window with the transform it is given. Colours carry
// the node's displayed opacity in their alpha.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

class Texture;

class Canvas {
public:
    virtual ~Canvas() = default;

    // A rectangle of node space filled with one colour.
    virtual void fillRect(const AffineTransform& toWindow, const Rect& rect, Rgba color) = 0;
    // A rectangle filled from start to end colour along direction (node space, y up).
    virtual void fillGradient(const AffineTransform& toWindow, const Rect& rect, Rgba start, Rgba end,
                              Vec2 direction) = 0;
    // Part of a texture (source in pixels from the picture's top-left corner) drawn into the node-space
    // rectangle dest, tinted by color (multiplied) and faded by its alpha.
    virtual void drawTexture(const AffineTransform& toWindow, const Texture& texture, const Rect& source,
                             const Rect& dest, Rgba color, bool flipX, bool flipY, bool additive) = 0;
    // An 8-bit coverage mask (width x height, rows top to bottom) filled with color into dest.
    virtual void drawMask(const AffineTransform& toWindow, const uint8_t* mask, int width, int height, const Rect& dest,
                          Rgba color) = 0;
};

}  // namespace engine
