#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace Quarn {

enum class StringOperation { kContains, kMatch };

/// As pipeline assets spell them.
inline const std::initializer_list<std::string_view> k_StringOperationNames{"kContains", "kMatch"};

/// Compares exactly, case included. Every text contains the empty one.
inline bool StringOperationMatch(std::string_view source, StringOperation operation, std::string_view value) {
    switch (operation) {
    case StringOperation::kContains:
        return source.find(value) != std::string_view::npos;
    case StringOperation::kMatch:
        return source == value;
    }
    throw std::invalid_argument("Unknown string operation.");
}

} // namespace Quarn
