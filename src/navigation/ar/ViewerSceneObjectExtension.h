#pragma once

#include <memory>
#include <string>

namespace Quarn {

class Material;
class SceneObject;

/// Copies of picked surfaces, left in the scene to show what the user chose.
namespace ViewerSceneObjectExtension {

/// A new top object that shows only the triangles of `selected` that lie in the plane of its last picked face, and
/// that carries a `PlaneSelectionContext` with that face alone. None when `selected` has no picked face or no mesh.
SceneObject* ClonePlaneSurface(SceneObject& selected, std::string name, const std::shared_ptr<Material>& material);

/// A new top object with the pose, scale and a copy of the mesh of `source`, drawn with `material` (or with the
/// source's materials when there is none). None when `source` shows no mesh.
SceneObject* CloneMeshObject(const SceneObject& source, std::string name, const std::shared_ptr<Material>& material);

} // namespace ViewerSceneObjectExtension
} // namespace Quarn
