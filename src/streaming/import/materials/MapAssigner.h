#pragma once

#include "streaming/import/materials/IMorvaneMaterialConverter.h"
#include "syncmodel/items/SyncMap.h"

#include <optional>
#include <string_view>

namespace Quarn {

/// Throws for an absent map.
bool HasTexture(const std::optional<SyncMap>& map);

/// Puts the maps of one sync material into the texture properties of an engine material.
struct MapAssigner {
    Material& material;
    const std::string& sourceId;
    const ITextureCache* textureCache;

    /// Sets the texture (none for a map without one), its offset and its scale. Throws for an absent map, and for a
    /// map with a texture when there is no cache.
    void AssignMap(std::string_view property, const std::optional<SyncMap>& map) const;
};

} // namespace Quarn
