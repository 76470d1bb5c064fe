/*
 * Holds one outline request in static fields: setting it replaces the earlier list and turns it
 * on, while resetting drops the list but leaves the colour as it was.
 */
#include "annotations/outline/AnnotationsOutlineGlobalSettings.h"

#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Quarn {

void AnnotationsOutlineGlobalSettings::Set(std::vector<Handle<MeshVisual>> renderers) {
    s_Enabled = true;
    s_Renderers = std::move(renderers);
}

void AnnotationsOutlineGlobalSettings::SetObject(const SceneObject& object) {
    std::vector<Handle<MeshVisual>> renderers;
    for (MeshVisual* visual : object.FindAllInChildren<MeshVisual>(Inactive::Include))
        renderers.emplace_back(*visual);
    Set(std::move(renderers));
}

void AnnotationsOutlineGlobalSettings::Reset() {
    s_Enabled = false;
    s_Renderers.reset();
}

// Dead handles stay in the list, so this looks for the first live one; an empty list gives false.
bool AnnotationsOutlineGlobalSettings::ShouldDraw() {
    return s_Enabled && s_Renderers &&
           std::ranges::any_of(*s_Renderers, [](const Handle<MeshVisual>& visual) { return visual.Get(); });
}

} // namespace Quarn
