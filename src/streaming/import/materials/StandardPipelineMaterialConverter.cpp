/*
 * Hands the choice of shader and the filling in of properties to StandardShaderHelper with its
 * default prefix, and itself keeps only a default material.
 */
#include "streaming/import/materials/StandardPipelineMaterialConverter.h"

#include "engine/render/Material.h"
#include "streaming/import/materials/StandardShaderHelper.h"

namespace Quarn {

std::shared_ptr<Material> StandardPipelineMaterialConverter::DefaultMaterial() {
    // Made on first use and then shared: later callers get the same opaque material, so a change
    // made through one pointer shows for all.
    if (!m_DefaultMaterial) {
        m_DefaultMaterial = std::make_shared<Material>(StandardShaderHelper::GetShader(false));
        m_DefaultMaterial->SetColor("_AlbedoColor", {0.5f, 0.5f, 0.5f, 1});
    }
    return m_DefaultMaterial;
}

const Shader* StandardPipelineMaterialConverter::GetShader(const SyncMaterial& syncMaterial) const {
    return StandardShaderHelper::GetShader(syncMaterial);
}

void StandardPipelineMaterialConverter::SetMaterialProperties(const SyncedMaterial& synced, Material& material,
                                                              const ITextureCache* textureCache) const {
    StandardShaderHelper().ComputeMaterial(synced, material, textureCache);
}

} // namespace Quarn
