#pragma once

#include <memory>
#include <string>

namespace Quarn {

class Material;
class SceneObject;

/// A new top object that stands where `source` does and shows a copy of its mesh.
/// @param material for every part of the mesh; without one the source's materials are kept
SceneObject& CloneMeshObject(const SceneObject& source, std::string name, const std::shared_ptr<Material>& material);

} // namespace Quarn
