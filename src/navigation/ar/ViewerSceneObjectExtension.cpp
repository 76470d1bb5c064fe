/*
 * Builds standalone copies of scene geometry so that a picked face or plane stays visible after
 * the selection moves on. Both cloning functions find the source mesh through the same lookup and
 * return null before creating anything if there is none. One bakes world positions into a new
 * mesh, while the other keeps the mesh and copies the pose.
 */
#include "navigation/ar/ViewerSceneObjectExtension.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "streaming/picking/PlaneSelectionContext.h"

#include <cmath>

namespace Quarn::ViewerSceneObjectExtension {
namespace {

// Largest distance from the picked plane, in world units, at which a vertex still counts as lying
// in it; a vertex 0.00002 away is left out.
constexpr float k_InPlane = 1e-5f;

/// The object's mesh, on itself or, for a model object, on the part below that shows it.
const MeshVisual* VisualOf(const SceneObject& object) {
    // An own visual without a mesh does not end the search; the children are tried next.
    if (const MeshVisual* own = object.Find<MeshVisual>(); own && own->GetMesh())
        return own;
    const MeshVisual* below = object.FindInChildren<MeshVisual>(Inactive::Include);
    return below && below->GetMesh() ? below : nullptr;
}

// World pose and scale can be written as local values because the new object has no parent. Under
// a parent they would be applied on top of the parent's own.
SceneObject& TopObjectLike(const SceneObject& source, std::string name) {
    SceneObject& copy = source.GetScene().Create(std::move(name));
    copy.SetLocal({source.Position(), source.Rotation(), source.WorldScale()});
    return copy;
}

} // namespace

SceneObject* ClonePlaneSurface(SceneObject& selected, std::string name, const std::shared_ptr<Material>& material) {
    const auto* context = selected.Find<PlaneSelectionContext>();
    const MeshVisual* visual = VisualOf(selected);
    if (!context || context->SelectionContextList.empty() || !visual)
        return nullptr;
    const PlaneSelectionContext::SelectionContext picked = context->LastContext();
    const Mesh& mesh = *visual->GetMesh();
    // The mesh may sit on a child, so the matrix comes from the visual's owner and not from
    // `selected`.
    const Mat4 toWorld = visual->Owner().LocalToWorld();
    const std::span<const Vec3> positions = mesh.Positions();
    const auto inPlane = [&](uint32_t index) {
        return std::abs(picked.SelectedPlane.DistanceTo(TransformPoint(toWorld, positions[index]))) <= k_InPlane;
    };

    // The kept triangles, in world space, so that the copy stands where the face was however the model moves later.
    std::vector<Vec3> kept;
    std::vector<uint32_t> indices;
    for (size_t sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const std::span<const uint32_t> triangles = mesh.Indices(sub);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            // One corner off the plane rejects the triangle, so side faces that share an edge with
            // the picked face drop out.
            if (!inPlane(triangles[i]) || !inPlane(triangles[i + 1]) || !inPlane(triangles[i + 2]))
                continue;
            for (size_t corner = 0; corner < 3; ++corner) {
                // The index is taken before the vertex is added, so it names that vertex. Corners
                // are not shared: two triangles give 0, 1, 2 and 3, 4, 5.
                indices.push_back(static_cast<uint32_t>(kept.size()));
                kept.push_back(TransformPoint(toWorld, positions[triangles[i + corner]]));
            }
        }
    }
    SceneObject& copy = selected.GetScene().Create(std::move(name));
    auto surface = std::make_shared<Mesh>(copy.Name());
    surface->SetPositions(std::move(kept));
    surface->SetIndices(0, std::move(indices));
    surface->ComputeNormals();
    copy.Add<MeshVisual>(std::move(surface), material);
    copy.Add<PlaneSelectionContext>().SelectionContextList.push_back(picked);
    return &copy;
}

SceneObject* CloneMeshObject(const SceneObject& source, std::string name, const std::shared_ptr<Material>& material) {
    const MeshVisual* visual = VisualOf(source);
    if (!visual)
        return nullptr;
    SceneObject& copy = TopObjectLike(visual->Owner(), std::move(name));
    // The mesh is duplicated, so the copy does not share its mesh object with the source.
    MeshVisual& shown = copy.Add<MeshVisual>(std::make_shared<Mesh>(*visual->GetMesh()));
    if (material)
        shown.SetMaterial(material);
    else
        shown.SetMaterials(visual->Materials());
    return &copy;
}

} // namespace Quarn::ViewerSceneObjectExtension
