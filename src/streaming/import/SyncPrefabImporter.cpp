/*
 * Places a prefab's instances in the scene. Import makes a marked root, then asks the cache to
 * build a child for each instance; ApplyInstance then runs on the owner of the binding that comes
 * back.
 */
#include "streaming/import/SyncPrefabImporter.h"

#include "engine/scene/Scene.h"
#include "platform/Log.h"
#include "streaming/import/ImportersUtils.h"
#include "streaming/import/SyncObjectBinding.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncPrefab.h"

namespace Quarn::SyncPrefabImporter {

SceneObject& Import(Scene& scene, const std::shared_ptr<const SyncPrefab>& prefab, IObjectCache& cache) {
    SceneObject& root = CreateSyncPrefab(scene, nullptr, *prefab);
    // The braces make a shared_ptr that points at the instance but shares ownership of the prefab,
    // so whoever keeps it keeps the whole prefab alive. An instance for which the cache returns
    // none is skipped, and the rest still follow.
    for (const SyncObjectInstance& instance : prefab->Instances)
        CreateInstance(root, prefab->Name, {prefab, &instance}, cache);
    return root;
}

SceneObject& CreateSyncPrefab(Scene& scene, SceneObject* parent, const SyncPrefab& prefab) {
    SceneObject& root = parent ? parent->CreateChild(prefab.Name) : scene.Create(prefab.Name);
    root.Add<SyncPrefabBinding>().key = prefab.Id.Value;
    return root;
}

SyncObjectBinding* CreateInstance(SceneObject& root, const std::string& sourceId,
                                  const std::shared_ptr<const SyncObjectInstance>& instance, IObjectCache& cache) {
    const auto objectKey = StreamKey::FromSyncId<SyncObject>(sourceId, instance->ObjectId);
    SyncObjectBinding* binding = cache.CreateInstance(objectKey, root);
    if (binding)
        ImportersUtils::ApplyInstance(binding->Owner(), instance);
    else
        Log::Warning("Unable to instantiate SyncObject '{}'", instance->ObjectId.Value);
    return binding;
}

} // namespace Quarn::SyncPrefabImporter
