/*
 * Swaps materials on streamed objects according to an ordered list of rules. ReadSettings fills
 * the list, Create hands a copy to a processor and binds it to the input, and from then on each
 * event that is not a removal runs the object's materials through the rules.
 */
#include "streaming/nodes/replacers/MaterialReplacerNode.h"

#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "streaming/pipeline/SettingsReader.h"

namespace Quarn {

bool MaterialReplacerSettings::TryReplace(std::shared_ptr<Material>& material) const {
    if (!replacementMaterial || !material ||
        !StringOperationMatch(material->Name(), materialNameOperation, materialNameValue))
        return false;
    material = replacementMaterial;
    return true;
}

void MaterialReplacer::OnStreamEvent(const SyncedData<Handle<SceneObject>>& synced, StreamEvent event) const {
    if (event == StreamEvent::Removed || m_Rules.empty() || !synced.data)
        return;
    auto* visual = synced.data->Find<MeshVisual>();
    if (!visual)
        return;

    // The rules work on a copy, and one may match what an earlier one put in: if "Glass" is
    // replaced by a material named "Clear Wood", a later rule for "Wood" replaces that too.
    std::vector<MaterialPtr> materials = visual->Materials();
    for (MaterialPtr& material : materials) {
        for (const MaterialReplacerSettings& rule : m_Rules)
            rule.TryReplace(material);
    }
    // Compares pointers, so an object that no rule changed is not written to.
    if (materials != visual->Materials())
        visual->SetMaterials(std::move(materials));
}

void MaterialReplacerNode::ReadSettings(const SettingsReader& settings) {
    // Without this, a second reading would append its rules to those of the first.
    if (settings.Has("rules"))
        m_Settings.clear();
    for (const SettingsReader& record : settings.List("rules")) {
        MaterialReplacerSettings& rule = m_Settings.emplace_back();
        record.Read("replacementMaterial", rule.replacementMaterial);
        record.Read("materialNameOperation", rule.materialNameOperation, k_StringOperationNames);
        record.Read("materialNameValue", rule.materialNameValue);
    }
}

std::shared_ptr<MaterialReplacer> MaterialReplacerNode::Create(MorvaneBootstrapper&, const SyncModelProviderPtr&,
                                                               const ExposedReferenceLookUp&) {
    auto created = std::make_shared<MaterialReplacer>(m_Settings);
    input.streamEvent = std::bind_front(&MaterialReplacer::OnStreamEvent, created.get());
    return created;
}

} // namespace Quarn
