/*
 * Works out bounding boxes and matrix products for the header's value types. Each function builds
 * a new value and leaves its operands as they were.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

// A rectangle without area still counts: a default one pulls the union out to (0, 0).
Rect Rect::unionWith(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// The angle is negated because with y up a positive mathematical angle turns counterclockwise. For
// 90 degrees cs is about 0 and sn is -1, so (0, 1) goes to (1, 0): up becomes right.
AffineTransform AffineTransform::rotationDegrees(float degrees) {
    double radians = -degrees * std::numbers::pi / 180.0;
    float cs = float(std::cos(radians)), sn = float(std::sin(radians));
    return {cs, sn, -sn, cs, 0, 0};
}

// Gives the upright box around the four moved corners, so a unit square turned by 45 degrees comes
// back about 1.41 wide.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A scale of 0 has no inverse; the all-zero result sends every point to (0, 0) instead of
    // dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
