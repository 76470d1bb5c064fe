#pragma once

#include "syncmodel/stream/SyncedData.h"

#include <memory>
#include <string>

namespace Quarn {

class ITextureCache;
class Material;
struct Shader;
struct SyncMaterial;

using SyncedMaterial = SyncedData<std::shared_ptr<const SyncMaterial>>;

/// Turns sync materials into the materials of one kind of render pipeline. Main thread only.
class IMorvaneMaterialConverter {
public:
    virtual ~IMorvaneMaterialConverter() = default;

    /// The name under which it is registered.
    virtual std::string Name() const = 0;
    /// Whether it can serve the render pipeline that is active now.
    virtual bool IsAvailable() const = 0;
    /// For objects whose material is missing.
    virtual std::shared_ptr<Material> DefaultMaterial() = 0;
    virtual const Shader* GetShader(const SyncMaterial& syncMaterial) const = 0;
    /// Throws when a map that it reads is absent, or has a texture while there is no cache.
    virtual void SetMaterialProperties(const SyncedMaterial& synced, Material& material,
                                       const ITextureCache* textureCache) const = 0;
};

} // namespace Quarn
