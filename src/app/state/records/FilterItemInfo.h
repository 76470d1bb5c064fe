#pragma once

#include <string>

namespace Quarn {

/// One value of a metadata group, and how the objects that have it are shown.
struct FilterItemInfo {
    std::string groupKey;
    std::string filterKey;
    bool visible = false;
    bool highlight = false;

    bool operator==(const FilterItemInfo&) const = default;
};

/// The highlighted value; empty keys mean that there is none.
struct HighlightFilterInfo {
    std::string groupKey;
    std::string filterKey;

    bool operator==(const HighlightFilterInfo&) const = default;
};

} // namespace Quarn
