#pragma once

#include "core/Geometry.h"
#include "engine/scene/Layers.h"

#include <optional>
#include <vector>

namespace Quarn {

class MeshVisual;
class SceneObject;

/// Moves the object and all its descendants to the layer.
void SetLayerRecursively(SceneObject& object, Layer layer);

/// The mesh visuals of the object and of its descendants that are switched on. The object's own active flag plays no
/// part, so that this works for hidden objects and for templates.
std::vector<MeshVisual*> FindMeshVisuals(const SceneObject& object);

/// The world box around what `FindMeshVisuals` finds; none without a mesh.
std::optional<Bounds> CalculateBoundsInChildren(const SceneObject& object);

} // namespace Quarn
