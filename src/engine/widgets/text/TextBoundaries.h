#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Quarn {

enum class TextUnit {
    Character, ///< What a reader takes for one character: a letter with its accents, say.
    Word,
    Line, ///< The stretches between the places where a line may break.
};

/// The byte offsets, ascending, at which units of `text` start or end; 0 and the text's size are always among them.
std::vector<std::size_t> FindBoundaries(std::string_view text, TextUnit unit);

} // namespace Quarn
