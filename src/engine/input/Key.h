#pragma once

namespace Quarn {

/// The keys that something in the program may care about. Typed characters arrive as text, not as keys.
// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
// clang-format on

/// The key of a letter, by its place in the alphabet from 0.
constexpr Key LetterKey(int index) {
    return static_cast<Key>(static_cast<int>(Key::A) + index);
}

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool operator==(const KeyModifiers&) const = default;
};

} // namespace Quarn
