/*
 * Bakes mesh visuals into world-space meshes, one per material, and draws them from a render hook.
 * Both constructors gather visuals for Merge, which fills one Merger per material and turns the
 * results into the sorted list that Show draws and TriangleCount sums. That list is a snapshot: a
 * visual that moves or changes afterwards leaves it as it was.
 */
#include "bench/PreMergedFloor.h"

#include "engine/render/MeshVisual.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/MaterialBinding.h"
#include "engine/scene/Scene.h"

namespace Quarn {
namespace {

struct Merger {
    // `mergedAs` maps this mesh's vertex numbers to merged ones for the length of the call, so a
    // vertex shared by triangles is copied once and an unreferenced one is left out. With 100
    // positions already merged, indices 4, 7, 4 become 100, 101, 100.
    void Add(const Mesh& mesh, std::size_t subMesh, const Mat4& toWorld) {
        std::vector<std::optional<std::uint32_t>> mergedAs(mesh.VertexCount());
        for (const std::uint32_t vertex : mesh.Indices(subMesh)) {
            if (!mergedAs[vertex]) {
                mergedAs[vertex] = static_cast<std::uint32_t>(positions.size());
                positions.push_back(TransformPoint(toWorld, mesh.Positions()[vertex]));
                normals.push_back(TransformNormal(toWorld, mesh.Normals()[vertex]));
                // Zeros stand in for missing UVs: meshes with and without them can share a
                // material, and the vertex arrays must stay parallel.
                uvs.push_back(mesh.Uvs().empty() ? Vec2(0) : mesh.Uvs()[vertex]);
            }
            indices.push_back(*mergedAs[vertex]);
        }
        // A mirroring transform flips the winding. Reversing just the indices added by this call
        // turns it back: a b c, d e f becomes f e d, c b a.
        if (glm::determinant(toWorld) < 0)
            std::reverse(indices.end() - std::ssize(mesh.Indices(subMesh)), indices.end());
    }

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
};

} // namespace

PreMergedFloor::PreMergedFloor(Scene& scene) : m_Scene(scene) {
    Merge(scene.FindComponents<MeshVisual>());
}

PreMergedFloor::PreMergedFloor(Scene& scene, const SceneObject& root) : m_Scene(scene) {
    Merge(root.FindAllInChildren<MeshVisual>(Inactive::Include));
}

void PreMergedFloor::Merge(const std::vector<MeshVisual*>& visuals) {
    std::map<MaterialPtr, Merger> mergers;
    for (const MeshVisual* visual : visuals) {
        if (!visual->GetMesh() || visual->Materials().empty())
            continue;
        const auto& materials = visual->Materials();
        // Submeshes beyond the last material share that one: three submeshes with two materials
        // take 0, 1, 1.
        for (std::size_t subMesh = 0; subMesh < visual->GetMesh()->SubMeshCount(); ++subMesh)
            mergers[materials[std::min(subMesh, materials.size() - 1)]].Add(*visual->GetMesh(), subMesh,
                                                                            visual->Owner().LocalToWorld());
    }

    for (auto& [material, merger] : mergers) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions(std::move(merger.positions));
        mesh->SetNormals(std::move(merger.normals));
        mesh->SetUvs(std::move(merger.uvs));
        mesh->SetIndices(0, std::move(merger.indices));
        m_Meshes.emplace_back(material, std::move(mesh));
    }
    std::ranges::stable_sort(m_Meshes, {}, [](const auto& entry) { return entry.first->Queue(); });
}

// The callback keeps `this`, so the floor must stay alive and in place for as long as the
// subscription does.
Subscription PreMergedFloor::Show() {
    return m_Scene.System<RenderHooks>().worldOverlay.Subscribe([this](const OverlayContext& context) {
        glFrontFace(GL_CW);
        for (const auto& [material, mesh] : m_Meshes) {
            const MaterialBinding binding(context.device, *material, m_Scene.System<RenderSettings>().globals, {});
            binding.Apply();
            binding.SetSpace(k_IdentityMatrix);
            GlMesh& buffers = context.device.MeshBuffers(mesh);
            buffers.Bind(*mesh, binding.Layout());
            buffers.Draw(0, 1);
        }
    });
}

std::size_t PreMergedFloor::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& [material, mesh] : m_Meshes)
        count += mesh->TriangleCount();
    return count;
}

} // namespace Quarn
