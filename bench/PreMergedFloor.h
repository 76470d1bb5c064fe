#pragma once

#include "core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Quarn {

class Scene;
class SceneObject;
class MeshVisual;

/// The yardstick for frame times: the triangles of a scene's mesh visuals, merged beforehand into one mesh per
/// material and drawn with one call each, with the same shaders as at the lowest quality and no culling of any kind.
class PreMergedFloor {
public:
    explicit PreMergedFloor(Scene& scene);
    /// Of the visuals below `root`, shown or hidden: all the triangles of a streamed model, whatever its filters
    /// show at the moment.
    PreMergedFloor(Scene& scene, const SceneObject& root);

    /// The floor is drawn over every view while the result lives. Mask the camera's layers to see it alone.
    Subscription Show();
    std::size_t TriangleCount() const;

private:
    void Merge(const std::vector<MeshVisual*>& visuals);

    Scene& m_Scene;
    std::vector<std::pair<MaterialPtr, MeshPtr>> m_Meshes;
};

} // namespace Quarn
