/*
 * Follows the owner through the model with mesh colliders. Each fixed step picks the objects
 * within detectionRange, takes the colliders from those that have left or been destroyed, then
 * gives colliders to the newcomers. The cache entry marks an object as handled, and without a
 * picker from the project state nothing happens.
 */
#include "navigation/walk/ColliderManager.h"

#include "app/state/UIStateManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "streaming/import/Metadata.h"
#include "streaming/picking/SpatialSelector.h"

#include <set>

namespace Quarn {
namespace {

constexpr std::string_view k_Category = "Category";
constexpr std::string_view k_Doors = "Doors";

} // namespace

ColliderManager::ColliderManager() {
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { m_SpatialSelector = project.teleportPicker; });
}

ColliderManager::~ColliderManager() = default;

void ColliderManager::Forget(Entry& entry) {
    if (!entry.object)
        return;
    for (const Handle<Collider>& collider : entry.colliders) {
        if (collider)
            collider->DestroyNow();
    }
}

void ColliderManager::OnFixedStep() {
    if (!m_SpatialSelector)
        return;
    std::vector<PickResult> near;
    m_SpatialSelector->Pick(detectionRange, near, Owner());
    std::set<const SceneObject*> keep;
    for (const PickResult& result : near) {
        if (result.object)
            keep.insert(result.object.Get());
    }
    // Clearing out comes before adding: a new object may sit at the address of a destroyed one,
    // and the old entry would make it look handled.
    for (auto it = m_ColliderCache.begin(); it != m_ColliderCache.end();) {
        if (!it->second.object || !keep.contains(it->first)) {
            Forget(it->second);
            m_MetadataCache.erase(it->first);
            it = m_ColliderCache.erase(it);
        } else {
            ++it;
        }
    }
    for (const PickResult& result : near) {
        SceneObject* object = result.object.Get();
        if (!object || m_ColliderCache.contains(object))
            continue;
        // The search through the parents runs once for a cached object, even if it finds nothing,
        // because the empty handle is kept.
        auto [found, added] = m_MetadataCache.try_emplace(object);
        if (added)
            found->second = object->FindInParents<Metadata>(Inactive::Include);
        if (const Metadata* metadata = found->second.Get();
            metadata && metadata->GetParameter(k_Category).find(k_Doors) != std::string::npos)
            continue;
        // Made even if no collider follows, so the object's children aren't searched again at the
        // next step.
        Entry& entry = m_ColliderCache[object];
        entry.object = object;
        for (MeshVisual* visual : object->FindAllInChildren<MeshVisual>(Inactive::Include)) {
            SceneObject& owner = visual->Owner();
            // A collider that was already there is left out of the entry, so Forget won't destroy
            // it.
            if (owner.Find<Collider>() || !visual->GetMesh())
                continue;
            entry.colliders.push_back(&owner.Add<Collider>(MeshShape{visual->GetMesh()}));
        }
    }
}

void ColliderManager::OnDisable() {
    for (auto& [object, entry] : m_ColliderCache)
        Forget(entry);
    m_ColliderCache.clear();
    m_MetadataCache.clear();
}

} // namespace Quarn
