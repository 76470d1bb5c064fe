#pragma once

#include <cstddef>

namespace Quarn {

enum class FontWeight { Regular, Medium, SemiBold, Bold };
enum class TextAlign { Left, Center, Right };

/// What becomes of text that is wider than its box.
enum class TextOverflow {
    Ellipsis, ///< Each line is cut short and ends in "…".
    Wrap,     ///< Lines break between words.
    Visible,  ///< Lines run on past the box.
};

/// How a text is set. Sizes are in canvas units and need not be whole.
struct TextStyle {
    float size = 14.0f;
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::Left;
    TextOverflow overflow = TextOverflow::Ellipsis;
    /// The most lines shown, the last of them ending in an ellipsis if more would follow; 0 for no limit.
    int maxLines = 0;

    bool operator==(const TextStyle&) const = default;
};

/// The bytes from `begin` up to, but not including, `end` of a UTF-8 text.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool Empty() const { return begin == end; }
    std::size_t Length() const { return end - begin; }
    bool operator==(const TextSpan&) const = default;
};

} // namespace Quarn
