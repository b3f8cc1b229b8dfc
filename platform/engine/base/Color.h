// Colours of nodes, labels and layers: 3 and 4 bytes, and 4 floats for blending.
#pragma once

#include <cstdint>
#include <ostream>

namespace engine {

struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Rgb() = default;
    constexpr Rgb(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Rgb&) const = default;

    // Only declared here: Rgb is still incomplete inside its own braces, so the constexpr
    // definitions have to follow the struct.
    static const Rgb WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Rgba() = default;
    constexpr Rgba(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Implicit on purpose of use: an Rgb fits wherever an Rgba is taken, and is opaque unless an
    // alpha is given.
    constexpr Rgba(Rgb c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;
};

struct RgbaF {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr RgbaF() = default;
    constexpr RgbaF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps 0 to 0 and 255 to exactly 1; the 166 of GRAY becomes about 0.651. Alpha
    // is not multiplied into the colour parts.
    constexpr RgbaF(Rgba c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const RgbaF&) const = default;
};

inline constexpr Rgb Rgb::WHITE{255, 255, 255};
inline constexpr Rgb Rgb::BLACK{0, 0, 0};
inline constexpr Rgb Rgb::RED{255, 0, 0};
inline constexpr Rgb Rgb::GREEN{0, 255, 0};
inline constexpr Rgb Rgb::BLUE{0, 0, 255};
inline constexpr Rgb Rgb::YELLOW{255, 255, 0};
inline constexpr Rgb Rgb::GRAY{166, 166, 166};

// The int casts matter: a stream prints a uint8_t as a character, so 65 would come out as A.
inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
inline std::ostream& operator<<(std::ostream& out, Rgba c) {
    return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace engine
