#pragma once

#include <cstdint>

namespace Quarn {

/// A colour as designers give it: sRGB channels from 0 to 1, with straight alpha.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
                static_cast<float>(a) / 255};
    }
    /// From 0xRRGGBB.
    static constexpr Color FromHex(uint32_t rgb) {
        return FromBytes(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                         static_cast<int>(rgb & 0xFF));
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// The same colour in linear light, and back. Alpha is unchanged.
    Color ToLinear() const;
    Color ToSrgb() const;

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color k_White{1, 1, 1, 1};
inline constexpr Color k_Black{0, 0, 0, 1};
inline constexpr Color k_Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color k_Transparent{0, 0, 0, 0};

} // namespace Quarn
