#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quarn {

/// One hash of several values.
template <class... Values>
size_t HashOf(const Values&... values) {
    size_t hash = 0;
    ((hash ^= std::hash<Values>{}(values) + 0x9E3779B97F4A7C15 + (hash << 6) + (hash >> 2)), ...);
    return hash;
}

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A table by name that can be searched without making a string.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

} // namespace Quarn
