#pragma once

#include "engine/scene/Component.h"
#include "syncmodel/stream/StreamKey.h"

#include <memory>
#include <string>

namespace Quarn {

class SyncObjectBinding;
struct SyncObjectInstance;
struct SyncPrefab;

/// Builds the scene objects that instances place.
class IObjectCache {
public:
    virtual ~IObjectCache() = default;

    /// A new child of `parent` that shows the object; none when the object cannot be built.
    virtual SyncObjectBinding* CreateInstance(const StreamKey& objectKey, SceneObject& parent) = 0;
};

/// Marks the root of an imported prefab.
class SyncPrefabBinding final : public Component {
public:
    /// The prefab's id.
    std::string key;
};

/// Places instances, one by one or as the prefab that lists them.
namespace SyncPrefabImporter {

/// A root with one child for each instance that the cache can build. The prefab's name serves as their source id.
SceneObject& Import(Scene& scene, const std::shared_ptr<const SyncPrefab>& prefab, IObjectCache& cache);

/// The empty root of a prefab, under `parent` or else at the top of the scene.
SceneObject& CreateSyncPrefab(Scene& scene, SceneObject* parent, const SyncPrefab& prefab);

/// None, with a warning, when the cache cannot build the instance's object.
SyncObjectBinding* CreateInstance(SceneObject& root, const std::string& sourceId,
                                  const std::shared_ptr<const SyncObjectInstance>& instance, IObjectCache& cache);

} // namespace SyncPrefabImporter
} // namespace Quarn
