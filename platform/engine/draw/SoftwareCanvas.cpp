#include "engine/draw/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// a * b / 255, rounded, for values 0..255*255.
inline int div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline int mul255(int a, int b) { return div255(a * b); }

inline void blendOver(uint8_t* d, int r, int g, int b, int a) {
    if (a <= 0) return;
    if (a >= 255) {
        d[0] = uint8_t(r);
        d[1] = uint8_t(g);
        d[2] = uint8_t(b);
        d[3] = 255;
        return;
    }
    int rest = 255 - a;
    d[0] = uint8_t(div255(r * a + d[0] * rest));
    d[1] = uint8_t(div255(g * a + d[1] * rest));
    d[2] = uint8_t(div255(b * a + d[2] * rest));
    d[3] = uint8_t(a + mul255(d[3], rest));
}

inline void blendAdd(uint8_t* d, int r, int g, int b, int a) {
    if (a <= 0) return;
    d[0] = uint8_t(std::min(255, d[0] + mul255(r, a)));
    d[1] = uint8_t(std::min(255, d[1] + mul255(g, a)));
    d[2] = uint8_t(std::min(255, d[2] + mul255(b, a)));
    d[3] = uint8_t(a + mul255(d[3], 255 - a));
}

// A double cut to [low, high] and made an int; NaN gives low.
inline int clampToInt(double value, int low, int high) {
    if (!(value > low)) return low;
    if (value > high) return high;
    return int(value);
}

// Narrows the columns [lo, hi) to those whose pixel centre cx gives 0 <= f0 + k * cx < 1.
void keepInsideUnit(double f0, double k, int& lo, int& hi) {
    if (lo >= hi) return;
    if (k == 0) {
        if (!(f0 >= 0 && f0 < 1)) hi = lo;
        return;
    }
    double first, last;  // the first column in, and the first one out again
    if (k > 0) {
        first = std::ceil(-f0 / k - 0.5);
        last = std::ceil((1 - f0) / k - 0.5);
    } else {
        first = std::floor((1 - f0) / k - 0.5) + 1;
        last = std::floor(-f0 / k - 0.5) + 1;
    }
    lo = std::max(lo, clampToInt(first, lo, hi));
    hi = std::min(hi, clampToInt(last, lo, hi));
}

// 16.16 fixed point, so the inner loops step texels without floating-point rounding calls.
constexpr double kFixed = 65536.0;
inline int64_t toFixed(double value) { return int64_t(std::llround(value * kFixed)); }

}  // namespace

SoftwareCanvas::SoftwareCanvas(Image& target, PixelRect clip) : _target(target) {
    _clip.x0 = std::clamp(clip.x0, 0, target.width);
    _clip.x1 = std::clamp(clip.x1, 0, target.width);
    _clip.y0 = std::clamp(clip.y0, 0, target.height);
    _clip.y1 = std::clamp(clip.y1, 0, target.height);
    if (target.rgba.size() != std::size_t(target.width) * std::size_t(target.height) * 4) _clip = {};
}

// Calls shade(pixel, count, u, v, du, dv) for each run of pixels in a row whose centres lie inside
// rect, where (u, v) are the rectangle's own coordinates of the first centre, 0..1 from its
// bottom-left corner, and (du, dv) their change from one pixel to the next.
template <class Shade>
void SoftwareCanvas::rasterise(const AffineTransform& toWindow, const Rect& rect, Shade&& shade) {
    if (_clip.empty() || !(rect.size.width > 0) || !(rect.size.height > 0)) return;
    // The unit square to window pixels, in double so that large scales keep their edges.
    const double w = rect.size.width, h = rect.size.height;
    const double a = double(toWindow.a) * w, b = double(toWindow.b) * w;
    const double c = double(toWindow.c) * h, d = double(toWindow.d) * h;
    const double tx = toWindow.a * double(rect.origin.x) + toWindow.c * double(rect.origin.y) + toWindow.tx;
    const double ty = toWindow.b * double(rect.origin.x) + toWindow.d * double(rect.origin.y) + toWindow.ty;
    const double det = a * d - b * c;
    if (!std::isfinite(det) || !std::isfinite(tx) || !std::isfinite(ty) || std::fabs(det) < 1e-12) return;

    double ys[4] = {ty, ty + b, ty + d, ty + b + d};
    double top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
    int row0 = clampToInt(std::floor(top), _clip.y0, _clip.y1);
    int row1 = clampToInt(std::ceil(bottom) + 1, _clip.y0, _clip.y1);

    // Window pixels back to the unit square.
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double itx = (c * ty - d * tx) / det, ity = (b * tx - a * ty) / det;
    const std::size_t stride = std::size_t(_target.width) * 4;
    for (int y = row0; y < row1; ++y) {
        const double cy = y + 0.5;
        const double u0 = ic * cy + itx, v0 = id * cy + ity;  // at column centre 0
        int lo = _clip.x0, hi = _clip.x1;
        keepInsideUnit(u0, ia, lo, hi);
        keepInsideUnit(v0, ib, lo, hi);
        if (lo >= hi) continue;
        const double cx = lo + 0.5;
        shade(_target.rgba.data() + std::size_t(y) * stride + std::size_t(lo) * 4, hi - lo, u0 + ia * cx, v0 + ib * cx,
              ia, ib);
    }
}

void SoftwareCanvas::fillRect(const AffineTransform& toWindow, const Rect& rect, Rgba color) {
    if (color.a == 0) return;
    rasterise(toWindow, rect, [&](uint8_t* p, int count, double, double, double, double) {
        for (int i = 0; i < count; ++i, p += 4) blendOver(p, color.r, color.g, color.b, color.a);
    });
}

void SoftwareCanvas::fillGradient(const AffineTransform& toWindow, const Rect& rect, Rgba start, Rgba end,
                                  Vec2 direction) {
    if (start.a == 0 && end.a == 0) return;
    // t runs from 0 at the start edge to 1 at the end edge along the direction, through the centre.
    const double length = std::hypot(double(direction.x), double(direction.y));
    double ku = 0, kv = 0;
    if (length > 0 && std::isfinite(length)) {
        const double dx = direction.x / length, dy = direction.y / length;
        const double w = rect.size.width, h = rect.size.height;
        const double reach = std::fabs(dx) * w + std::fabs(dy) * h;  // twice the half extent
        if (reach > 0) {
            ku = w * dx / reach;
            kv = h * dy / reach;
        }
    }
    rasterise(toWindow, rect, [&](uint8_t* p, int count, double u, double v, double du, double dv) {
        for (int i = 0; i < count; ++i, p += 4) {
            const double t = std::clamp(0.5 + (u + du * i - 0.5) * ku + (v + dv * i - 0.5) * kv, 0.0, 1.0);
            const int k = int(t * 255 + 0.5);
            auto mix = [k](int from, int to) { return from + div255((to - from) * k + 255 * 255) - 255; };
            blendOver(p, mix(start.r, end.r), mix(start.g, end.g), mix(start.b, end.b), mix(start.a, end.a));
        }
    });
}

namespace {

// The texels a picture draws from, and how they are laid on the window.
struct TexelSource {
    const uint8_t* texels;
    int width, height;
    int colMin, colMax, rowMin, rowMax;  // the source rectangle's texels, may reach past the picture
    Rgba color;
};

enum class TexelMode { Plain, Tinted, Additive };

template <TexelMode Mode>
inline void putTexel(uint8_t* p, const uint8_t* t, Rgba color) {
    int r = t[0], g = t[1], b = t[2], a = t[3];
    if constexpr (Mode == TexelMode::Plain) {
        if (a == 255) {
            std::memcpy(p, t, 4);
            return;
        }
    } else {
        r = mul255(r, color.r);
        g = mul255(g, color.g);
        b = mul255(b, color.b);
        a = mul255(a, color.a);
    }
    if constexpr (Mode == TexelMode::Additive) blendAdd(p, r, g, b, a);
    else blendOver(p, r, g, b, a);
}

// Inside: the source rectangle lies within the picture, so a clamped texel is always there.
template <TexelMode Mode, bool Inside>
void texelRun(uint8_t* p, int count, int64_t fx, int64_t fy, int64_t dfx, int64_t dfy, const TexelSource& s) {
    if (dfy == 0) {
        // Upright pictures keep one texel row along a window row.
        const int row = std::clamp(int(fy >> 16), s.rowMin, s.rowMax);
        if (!Inside && (row < 0 || row >= s.height)) return;
        const uint8_t* line = s.texels + std::size_t(row) * std::size_t(s.width) * 4;
        for (int i = 0; i < count; ++i, p += 4, fx += dfx) {
            const int col = std::clamp(int(fx >> 16), s.colMin, s.colMax);
            if (!Inside && (col < 0 || col >= s.width)) continue;
            putTexel<Mode>(p, line + std::size_t(col) * 4, s.color);
        }
        return;
    }
    for (int i = 0; i < count; ++i, p += 4, fx += dfx, fy += dfy) {
        const int col = std::clamp(int(fx >> 16), s.colMin, s.colMax);
        const int row = std::clamp(int(fy >> 16), s.rowMin, s.rowMax);
        if (!Inside && (col < 0 || col >= s.width || row < 0 || row >= s.height)) continue;
        putTexel<Mode>(p, s.texels + (std::size_t(row) * std::size_t(s.width) + std::size_t(col)) * 4, s.color);
    }
}

template <TexelMode Mode>
void texelRun(bool inside, uint8_t* p, int count, int64_t fx, int64_t fy, int64_t dfx, int64_t dfy,
              const TexelSource& s) {
    if (inside) texelRun<Mode, true>(p, count, fx, fy, dfx, dfy, s);
    else texelRun<Mode, false>(p, count, fx, fy, dfx, dfy, s);
}

}  // namespace

void SoftwareCanvas::drawTexture(const AffineTransform& toWindow, const Texture& texture, const Rect& source,
                                 const Rect& dest, Rgba color, bool flipX, bool flipY, bool additive) {
    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    if (texW <= 0 || texH <= 0 || color.a == 0 || !(source.size.width > 0) || !(source.size.height > 0)) return;
    if (texture.getPixels().size() != std::size_t(texW) * std::size_t(texH) * 4) return;
    TexelSource s{texture.getPixels().data(), texW, texH,
                  // What reaches past the picture draws nothing.
                  clampToInt(std::floor(source.getMinX()), -1, texW + 1),
                  clampToInt(std::ceil(source.getMaxX()) - 1, -1, texW + 1),
                  clampToInt(std::floor(source.getMinY()), -1, texH + 1),
                  clampToInt(std::ceil(source.getMaxY()) - 1, -1, texH + 1), color};
    const TexelMode mode = additive                            ? TexelMode::Additive
                           : color == Rgba(255, 255, 255, 255) ? TexelMode::Plain
                                                               : TexelMode::Tinted;
    const bool inside = s.colMin >= 0 && s.colMax < texW && s.rowMin >= 0 && s.rowMax < texH;
    const double sw = source.size.width, sh = source.size.height;

    rasterise(toWindow, dest, [&](uint8_t* p, int count, double u, double v, double du, double dv) {
        // Texel coordinates from the picture's top-left corner; v runs up, rows run down.
        const double x = source.origin.x + (flipX ? 1 - u : u) * sw;
        const double y = source.origin.y + (flipY ? v : 1 - v) * sh;
        const int64_t fx = toFixed(x), fy = toFixed(y);
        const int64_t dfx = toFixed((flipX ? -du : du) * sw), dfy = toFixed((flipY ? dv : -dv) * sh);
        switch (mode) {
            case TexelMode::Plain: texelRun<TexelMode::Plain>(inside, p, count, fx, fy, dfx, dfy, s); break;
            case TexelMode::Tinted: texelRun<TexelMode::Tinted>(inside, p, count, fx, fy, dfx, dfy, s); break;
            case TexelMode::Additive: texelRun<TexelMode::Additive>(inside, p, count, fx, fy, dfx, dfy, s); break;
        }
    });
}

void SoftwareCanvas::drawMask(const AffineTransform& toWindow, const uint8_t* mask, int width, int height,
                              const Rect& dest, Rgba color) {
    if (!mask || width <= 0 || height <= 0 || color.a == 0) return;
    rasterise(toWindow, dest, [&](uint8_t* p, int count, double u, double v, double du, double dv) {
        int64_t fx = toFixed(u * width), fy = toFixed((1 - v) * height);
        const int64_t dfx = toFixed(du * width), dfy = toFixed(-dv * height);
        for (int i = 0; i < count; ++i, p += 4, fx += dfx, fy += dfy) {
            const int col = std::clamp(int(fx >> 16), 0, width - 1);
            const int row = std::clamp(int(fy >> 16), 0, height - 1);
            const int coverage = mask[std::size_t(row) * std::size_t(width) + std::size_t(col)];
            if (coverage) blendOver(p, color.r, color.g, color.b, mul255(coverage, color.a));
        }
    });
}

}  // namespace engine
