#pragma once

#include "core/Geometry.h"

namespace Quarn {

/// The corners, edge middles and centre of a rectangle.
enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

/// The anchor as a fraction of a rectangle's size, from its bottom left.
inline Vec2 ToFraction(Anchor anchor) {
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    return Vec2(column, row) / 2.0f;
}

/// Distances inward from the four edges of a rectangle.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
    Vec2 Total() const { return {left + right, top + bottom}; }
    bool operator==(const Insets&) const = default;
};

} // namespace Quarn
