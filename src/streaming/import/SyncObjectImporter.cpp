/*
 * Builds a subtree of scene objects from a sync object by recursion. ImportTree puts an object's
 * mesh, light and camera on the target itself, then makes a child for each non-empty sync child
 * and descends into it. One ObjectDependencies travels by reference through the whole descent and
 * gathers the meshes found in the cache. Reimport first strips the target and then takes the same
 * path as Import.
 */
#include "streaming/import/SyncObjectImporter.h"

#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "streaming/import/ImportersUtils.h"
#include "streaming/import/SyncLightImporter.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/import/poi/POI.h"
#include "streaming/pipeline/Caches.h"
#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"

namespace Quarn {
namespace {

const SyncLightImporter k_StandardLightImporter;

void ImportCamera(const SyncCamera& camera, SceneObject& target) {
    target.SetName("[POI] " + camera.Name);
    POI& point = target.Add<POI>();
    point.label = camera.Name;
    point.orthographic = camera.Orthographic;
    point.aspect = camera.Aspect;
    point.size = camera.Size;
    point.fov = camera.Fov;
    point.near = camera.Near;
    point.far = camera.Far;
    point.top = camera.Top;
    point.left = camera.Left;
    point.bottom = camera.Bottom;
    point.right = camera.Right;
}

// Strips the target down to its binding and its MeshVisual, if it has them. The visual just loses
// its mesh, and ImportMesh finds it again through FindOrAdd; an object that no longer has a mesh
// keeps the empty visual.
void Clear(SceneObject& target) {
    for (SceneObject& child : target.Children())
        child.Destroy();

    // Components are gathered here and destroyed after the loop, since destroying one at once
    // could change the list being walked.
    std::vector<Component*> content;
    for (const auto& component : target.Components()) {
        if (auto* visual = dynamic_cast<MeshVisual*>(component.get()))
            visual->SetMesh(nullptr);
        else if (!dynamic_cast<SyncObjectBinding*>(component.get()))
            content.push_back(component.get());
    }
    for (Component* component : content)
        component->DestroyNow();
}

} // namespace

ObjectDependencies SyncObjectImporter::Import(const std::string& sourceId, const SyncObject& syncObject,
                                              SceneObject& target) const {
    ObjectDependencies dependencies;
    ImportTree(sourceId, syncObject, target, dependencies);
    return dependencies;
}

ObjectDependencies SyncObjectImporter::Reimport(const std::string& sourceId, const SyncObject& syncObject,
                                                SceneObject& target) const {
    Clear(target);
    return Import(sourceId, syncObject, target);
}

void SyncObjectImporter::ImportTree(const std::string& sourceId, const SyncObject& syncObject, SceneObject& target,
                                    ObjectDependencies& dependencies) const {
    if (!syncObject.MeshId.IsNone())
        ImportMesh(sourceId, syncObject, target, dependencies);
    if (m_Config.settings.importLights && syncObject.Light)
        (m_Config.lightImport ? m_Config.lightImport : &k_StandardLightImporter)->Import(*syncObject.Light, target);
    if (syncObject.Camera)
        ImportCamera(*syncObject.Camera, target);

    for (const SyncObject& syncChild : syncObject.Children) {
        if (IsEmpty(syncChild))
            continue;
        SceneObject& child = target.CreateChild(syncChild.Name);
        ImportersUtils::SetTransform(child, syncChild.Transform);
        ImportTree(sourceId, syncChild, child, dependencies);
    }
}

void SyncObjectImporter::ImportMesh(const std::string& sourceId, const SyncObject& syncObject, SceneObject& target,
                                    ObjectDependencies& dependencies) const {
    auto key = StreamKey::FromSyncId<SyncMesh>(sourceId, syncObject.MeshId);
    const std::shared_ptr<Mesh> mesh = m_Config.meshCache.GetMesh(key);
    if (!mesh)
        return;
    dependencies.meshes.push_back({std::move(key), mesh});

    // The mesh, not the sync object, sets the number of materials: with 3 submeshes and 2 material
    // ids, slot 2 gets the default, and surplus ids are ignored.
    std::vector<std::shared_ptr<Material>> materials(mesh->SubMeshCount());
    for (std::size_t slot = 0; slot < materials.size(); ++slot)
        materials[slot] = MaterialOfSlot(sourceId, syncObject, slot);

    MeshVisual& visual = target.FindOrAdd<MeshVisual>();
    visual.SetMesh(mesh);
    visual.SetMaterials(std::move(materials));
}

// Falls back to the default material in three cases: the slot has no id, its id is none, or the
// cache returns no material for it.
std::shared_ptr<Material> SyncObjectImporter::MaterialOfSlot(const std::string& sourceId, const SyncObject& syncObject,
                                                             std::size_t slot) const {
    if (slot < syncObject.MaterialIds.size() && !syncObject.MaterialIds[slot].IsNone()) {
        const auto key = StreamKey::FromSyncId<SyncMaterial>(sourceId, syncObject.MaterialIds[slot]);
        if (std::shared_ptr<Material> material = m_Config.materialCache.GetMaterial(key))
            return material;
    }
    return m_Config.settings.defaultMaterial;
}

// Children are counted, not examined, so a parent whose one child is empty still becomes a bare
// scene object. A light counts only while lights are imported. An Rpc alone is enough to keep an
// object, with just its name and transform.
bool SyncObjectImporter::IsEmpty(const SyncObject& syncObject) const {
    const bool hasLight = m_Config.settings.importLights && syncObject.Light;
    return syncObject.Children.empty() && syncObject.MeshId.IsNone() && !hasLight && !syncObject.Rpc &&
           !syncObject.Camera;
}

} // namespace Quarn
