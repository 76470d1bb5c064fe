/*
 * Gives bitwise operators to just those enumerations that opt in by specialising `k_IsFlagSet`;
 * others keep the usual scoped-enum strictness.
 */
#pragma once

#include <type_traits>

namespace Quarn {

/// Specialised to true for an enumeration whose values are bits.
template <class Enum>
inline constexpr bool k_IsFlagSet = false;

template <class Enum>
concept FlagSet = k_IsFlagSet<Enum>;

template <FlagSet Enum>
constexpr Enum operator|(Enum a, Enum b) {
    using Bits = std::underlying_type_t<Enum>;
    return static_cast<Enum>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <FlagSet Enum>
constexpr Enum& operator|=(Enum& set, Enum flags) {
    return set = set | flags;
}

template <FlagSet Enum>
constexpr Enum WithoutFlag(Enum set, Enum flags) {
    using Bits = std::underlying_type_t<Enum>;
    // Clears bits whether or not they were set: 7 without 2 is 5.
    return static_cast<Enum>(static_cast<Bits>(set) & ~static_cast<Bits>(flags));
}

template <FlagSet Enum>
constexpr bool HasFlag(Enum set, Enum flags) {
    // True only when all of `flags` are set: 5 has 4, but not 6, since 5 | 6 is 7. An empty
    // `flags` always passes.
    return (set | flags) == set;
}

} // namespace Quarn
