#pragma once

#include "core/Geometry.h"

#include <string>
#include <vector>

// What the actor path tells the application through its bridge.

namespace Quarn {

struct GlobalBoundsUpdated {
    Bounds GlobalBounds;
};

struct MetadataGroupsChanged {
    std::vector<std::string> GroupKeys;
};

struct MetadataCategoriesChanged {
    std::string GroupKey;
    std::vector<std::string> FilterKeys;
};

/// The totals since the project was opened.
struct ItemCount {
    int NbAdded = 0;
    int NbChanged = 0;
    int NbRemoved = 0;

    bool operator==(const ItemCount&) const = default;
};

struct AssetCountChanged {
    Quarn::ItemCount ItemCount;
};

struct InstanceCountChanged {
    Quarn::ItemCount ItemCount;
};

struct SceneObjectCountChanged {
    Quarn::ItemCount ItemCount;
};

struct StreamingProgressed {
    int NbStreamed = 0;
    int Total = 0;
};

struct FilterState {
    std::string Key;
    bool IsVisible = true;
    bool isHighlighted = false;

    bool operator==(const FilterState&) const = default;
};

} // namespace Quarn
