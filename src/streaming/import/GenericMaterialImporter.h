#pragma once

#include "streaming/import/RuntimeImporter.h"

#include <utility>

namespace Quarn {

class ITextureCache;
class Material;
struct SyncMaterial;

/// The review pipeline's materials. The four templates need shaders that know `ShaderHelper`'s property names.
struct GenericMaterialConverterSettings {
    std::shared_ptr<Material> defaultMaterial;
    std::shared_ptr<Material> opaqueMaterial;
    std::shared_ptr<Material> transparentMaterial;
    std::shared_ptr<Material> opaqueDoubleSidedMaterial;
    std::shared_ptr<Material> transparentDoubleSidedMaterial;
};

/// Makes review materials: each is a copy of the template that suits it, filled by `ShaderHelper`.
class GenericMaterialImporter final : public RuntimeImporter<SyncMaterial, Material> {
public:
    GenericMaterialImporter(const ITextureCache* textureCache, GenericMaterialConverterSettings settings)
        : m_TextureCache(textureCache), m_Settings(std::move(settings)) {}

    /// Throws when the settings lack the template that the material needs.
    void Reimport(const Synced& synced, Material& material) const override;

private:
    std::shared_ptr<Material> CreateNew(const SyncMaterial& model) const override;
    const Material& SelectGenericMaterial(const SyncMaterial& model) const;

    const ITextureCache* m_TextureCache;
    GenericMaterialConverterSettings m_Settings;
};

} // namespace Quarn
