#pragma once

#include "streaming/import/RuntimeImporter.h"

namespace Quarn {

class ITextureCache;
class Material;
struct SyncMaterial;

/// Makes materials with the material manager's current converter.
class SyncMaterialImporter final : public RuntimeImporter<SyncMaterial, Material> {
public:
    /// Without a cache, only materials without textures can be imported.
    explicit SyncMaterialImporter(const ITextureCache* textureCache) : m_TextureCache(textureCache) {}

    void Reimport(const Synced& synced, Material& material) const override;

private:
    std::shared_ptr<Material> CreateNew(const SyncMaterial& model) const override;

    const ITextureCache* m_TextureCache;
};

} // namespace Quarn
