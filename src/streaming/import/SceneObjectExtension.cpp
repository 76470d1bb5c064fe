/*
 * Works on a scene object together with its descendants: sets their layer, gathers their mesh
 * visuals, and joins the bounds of those visuals into one box.
 */
#include "streaming/import/SceneObjectExtension.h"

#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {
namespace {

void CollectMeshVisuals(const SceneObject& object, std::vector<MeshVisual*>& visuals) {
    if (auto* visual = object.Find<MeshVisual>())
        visuals.push_back(visual);
    for (const SceneObject& child : object.Children()) {
        // An inactive child is skipped with its whole subtree. The test is on children only, so
        // the flag of the object at the top is never looked at.
        if (child.IsActiveSelf())
            CollectMeshVisuals(child, visuals);
    }
}

} // namespace

void SetLayerRecursively(SceneObject& object, Layer layer) {
    object.Visit([layer](SceneObject& visited) { visited.SetLayer(layer); });
}

std::vector<MeshVisual*> FindMeshVisuals(const SceneObject& object) {
    std::vector<MeshVisual*> visuals;
    CollectMeshVisuals(object, visuals);
    return visuals;
}

std::optional<Bounds> CalculateBoundsInChildren(const SceneObject& object) {
    // Starts without a box rather than with an empty one, which would wrongly draw the origin into
    // the result.
    std::optional<Bounds> bounds;
    for (const MeshVisual* visual : FindMeshVisuals(object)) {
        if (!visual->GetMesh())
            continue;
        const Bounds part = visual->WorldBounds();
        if (bounds)
            bounds->Include(part);
        else
            bounds = part;
    }
    return bounds;
}

} // namespace Quarn
