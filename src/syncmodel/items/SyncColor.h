/*
 * Holds a colour as four plain floats that are compared by value.
 */
#pragma once

namespace Morvane {
class Float4Data;
}

namespace Quarn {

/// A colour as its source published it.
struct SyncColor {
    // Only `const` here, because the type is incomplete until its closing brace; the definitions
    // below make both constants `constexpr`.
    static const SyncColor Black;
    static const SyncColor White;

    // A colour made without values is all zeros, so it does not equal `Black`, whose `A` is 1.
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;

    static SyncColor FromData(const Morvane::Float4Data& data);
    Morvane::Float4Data ToData() const;

    bool operator==(const SyncColor&) const = default;
};

inline constexpr SyncColor SyncColor::Black{0, 0, 0, 1};
inline constexpr SyncColor SyncColor::White{1, 1, 1, 1};

} // namespace Quarn
