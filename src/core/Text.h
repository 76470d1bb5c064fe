#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// All text is UTF-8. Nothing here depends on the user's locale.
namespace Quarn {

/// A stretch of a text, in bytes.
struct TextRange {
    size_t start = 0;
    size_t length = 0;

    bool operator==(const TextRange&) const = default;
};

/// Without leading and trailing white space, Unicode's included.
std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

/// Every piece between separators, empty ones too. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string ToLowerAscii(std::string_view text);
std::string ToUpper(std::string_view text);
/// The form in which texts that differ only by case are equal.
std::string FoldCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool ContainsIgnoringCase(std::string_view text, std::string_view needle);
/// The matches from left to right, none overlapping another.
std::vector<TextRange> FindAllIgnoringCase(std::string_view text, std::string_view needle);

/// Dictionary order, as negative, zero or positive. Case only breaks ties.
int Collate(std::string_view a, std::string_view b);
int CollateIgnoringCase(std::string_view a, std::string_view b);

/// Reads the code point at `offset` and moves past it. An invalid sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& offset);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The number that the whole text spells, if it fits.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

} // namespace Quarn
