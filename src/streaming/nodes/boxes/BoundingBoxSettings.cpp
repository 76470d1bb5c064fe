/*
 * Fills the box settings from a pipeline's stored settings. Simple values are read field by field,
 * and the two material lists go through ReadMaterials, which replaces a list as a whole. The
 * template mesh is not read here, so it stays as code has set it.
 */
#include "streaming/nodes/boxes/BoundingBoxSettings.h"

#include "streaming/pipeline/SettingsReader.h"

namespace Quarn {
namespace {

void ReadMaterials(const SettingsReader& reader, std::string_view name, std::vector<BoundingBoxMaterial>& materials) {
    // A missing list keeps the materials that are already set, while a list that is present but
    // empty clears them.
    if (!reader.Has(name))
        return;
    materials.clear();
    for (const SettingsReader& fields : reader.List(name)) {
        // The entry is added first and filled in place, so it starts from the defaults: the state
        // Asset and no material.
        BoundingBoxMaterial& entry = materials.emplace_back();
        // The names stand in the order of StreamState's enumerators, from Asset to Invalid.
        fields.Read("streamState", entry.streamState,
                    {"Asset", "FilteredAsset", "Instance", "InstanceData", "SceneObject", "Removed", "Invalid"});
        fields.Read("material", entry.material);
    }
}

} // namespace

void BoundingBoxSettings::Read(const SettingsReader& reader) {
    reader.Read("displayOnlyBoundingBoxes", displayOnlyBoundingBoxes);
    reader.Read("boundingBoxRoot", boundingBoxRoot);
    reader.Read("initialBoundingBoxPoolSize", initialBoundingBoxPoolSize);
    reader.Read("useStaticBatching", useStaticBatching);
    reader.Read("useDebugMaterials", useDebugMaterials);
    ReadMaterials(reader, "defaultBoundingBoxMaterials", defaultBoundingBoxMaterials);
    ReadMaterials(reader, "debugBoundingBoxMaterials", debugBoundingBoxMaterials);
}

} // namespace Quarn
