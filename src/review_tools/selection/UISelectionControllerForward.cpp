/*
 * Passes the palette and the base class's selections to the scene's SelectionOutlines system,
 * building the whole list of entries anew at each update.
 */
#include "review_tools/selection/UISelectionControllerForward.h"

#include "engine/render/MeshVisual.h"
#include "engine/render/SelectionOutlines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

void UISelectionControllerForward::ChangePalette(std::shared_ptr<Texture> palette) {
    GetScene().System<SelectionOutlines>().SetPalette(std::move(palette));
}

void UISelectionControllerForward::UpdateMultiSelection() {
    std::vector<OutlineEntry> entries;
    for (const SelectionData& data : m_SelectedDatas) {
        const SceneObject* object = data.selectedObject.Get();
        // A selection whose handle yields no object gets no entry.
        if (!object)
            continue;
        OutlineEntry entry{.colorId = data.colorId};
        // The object's own mesh wins; only without one are its children's meshes gathered, all
        // into one entry of one colour.
        if (MeshVisual* own = object->Find<MeshVisual>())
            entry.visuals.emplace_back(*own);
        else
            for (MeshVisual* visual : object->FindAllInChildren<MeshVisual>())
                entry.visuals.emplace_back(*visual);
        entries.push_back(std::move(entry));
    }
    GetScene().System<SelectionOutlines>().SetEntries(std::move(entries));
}

} // namespace Quarn
