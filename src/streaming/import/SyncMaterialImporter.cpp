/*
 * Leaves both steps to MorvaneMaterialManager: CreateNew asks it for the shader of a new material,
 * and Reimport passes it the texture cache along with the material to compute.
 */
#include "streaming/import/SyncMaterialImporter.h"

#include "engine/render/Material.h"
#include "streaming/import/materials/MorvaneMaterialManager.h"

namespace Quarn {

std::shared_ptr<Material> SyncMaterialImporter::CreateNew(const SyncMaterial& model) const {
    return std::make_shared<Material>(MorvaneMaterialManager::GetShader(model));
}

void SyncMaterialImporter::Reimport(const Synced& synced, Material& material) const {
    MorvaneMaterialManager::ComputeMaterial(synced, material, m_TextureCache);
}

} // namespace Quarn
