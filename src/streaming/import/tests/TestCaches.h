/*
 * Gives tests a set of resource caches that they fill by hand, and a short way to wrap a model
 * with its key.
 */
#pragma once

#include "streaming/pipeline/Caches.h"
#include "syncmodel/stream/SyncedData.h"

#include <map>

namespace Quarn {

/// Resources by the id of their item, whatever its source.
struct TestCaches final : IMeshCache, IMaterialCache, ITextureCache {
    std::map<std::string, std::shared_ptr<Mesh>> meshes;
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::string, std::shared_ptr<Texture>> textures;

    std::shared_ptr<Mesh> GetMesh(const StreamKey& key) const override { return Find(meshes, key); }
    std::shared_ptr<Material> GetMaterial(const StreamKey& key) const override { return Find(materials, key); }
    std::shared_ptr<Texture> GetTexture(const StreamKey& key) const override { return Find(textures, key); }

    template <class Resources>
    static typename Resources::mapped_type Find(const Resources& resources, const StreamKey& key) {
        // A missing name gives null rather than the exception that at would throw.
        return resources.contains(key.key.Name) ? resources.at(key.key.Name) : nullptr;
    }
};

template <class Model>
SyncedData<std::shared_ptr<const Model>> Synced(Model model) {
    // Braces evaluate from left to right, so model.Id is read before the model is moved from; the
    // arguments of an ordinary call have no such order.
    return {StreamKey::FromSyncId<Model>("source", model.Id), std::make_shared<Model>(std::move(model))};
}

} // namespace Quarn
