/*
 * Resolves a map's texture id through the cache and writes texture, offset and scale under one
 * property name.
 */
#include "streaming/import/materials/MapAssigner.h"

#include "engine/render/Material.h"
#include "streaming/pipeline/Caches.h"
#include "syncmodel/items/SyncTexture.h"

#include <stdexcept>

namespace Quarn {

// An absent map is an error, while a present map whose id is none simply has no texture.
bool HasTexture(const std::optional<SyncMap>& map) {
    if (!map)
        throw std::invalid_argument("The material lacks one of its maps.");
    return !map->TextureId.IsNone();
}

void MapAssigner::AssignMap(std::string_view property, const std::optional<SyncMap>& map) const {
    std::shared_ptr<Texture> texture;
    if (HasTexture(map)) {
        if (!textureCache)
            throw std::invalid_argument("A material with textures needs a texture cache.");
        texture = textureCache->GetTexture(StreamKey::FromSyncId<SyncTexture>(sourceId, map->TextureId));
    }
    // The pointer is still null for a map without a texture, so a texture set earlier is cleared.
    material.SetTexture(property, std::move(texture));
    material.SetTextureOffset(property, map->Offset);
    material.SetTextureScale(property, map->Tiling);
}

} // namespace Quarn
