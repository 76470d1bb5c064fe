/*
 * Builds a material as a copy of one of four templates and brings existing materials up to date in
 * place. `CreateNew` copies the template, and `Reimport`, which also runs after it on a first
 * import, sets everything that depends on the template or the model.
 */
#include "streaming/import/GenericMaterialImporter.h"

#include "engine/render/Material.h"
#include "streaming/import/materials/StandardShaderHelper.h"
#include "syncmodel/items/SyncMaterial.h"

#include <stdexcept>

namespace Quarn {
namespace {

void CloneKeywords(Material& destination, const Material& source) {
    // A copy, because the loop changes the very set that it was read from.
    const std::vector<std::string> previous = destination.Keywords();
    for (const std::string& keyword : previous)
        destination.SetKeyword(keyword, false);
    for (const std::string& keyword : source.Keywords())
        destination.SetKeyword(keyword, true);
}

} // namespace

const Material& GenericMaterialImporter::SelectGenericMaterial(const SyncMaterial& model) const {
    const bool isTransparent = ShaderHelper::IsTransparent(model);
    const auto& singleSided = isTransparent ? m_Settings.transparentMaterial : m_Settings.opaqueMaterial;
    const auto& doubleSided =
        isTransparent ? m_Settings.transparentDoubleSidedMaterial : m_Settings.opaqueDoubleSidedMaterial;
    // Transparency picks the pair and sidedness the template within it, so a missing template
    // matters only once a model needs it.
    const std::shared_ptr<Material>& selected = model.IsDoubleSided ? doubleSided : singleSided;
    if (!selected)
        throw std::logic_error("The pipeline asset has no template for the material '" + model.Name + "'.");
    return *selected;
}

std::shared_ptr<Material> GenericMaterialImporter::CreateNew(const SyncMaterial& model) const {
    return std::make_shared<Material>(SelectGenericMaterial(model));
}

void GenericMaterialImporter::Reimport(const Synced& synced, Material& material) const {
    // Selection can throw, so it comes before the first change to the material.
    const Material& selected = SelectGenericMaterial(*synced.data);
    material.SetName(synced.data->Name);
    // The new version may need another template than the last, for instance after turning
    // transparent, so shader, queue and keywords are taken over again.
    material.SetShader(selected.GetShader());
    material.SetQueue(selected.Queue());
    CloneKeywords(material, selected);
    ShaderHelper().ComputeMaterial(synced, material, m_TextureCache);
}

} // namespace Quarn
