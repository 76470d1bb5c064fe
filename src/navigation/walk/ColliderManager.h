#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <vector>

namespace Quarn {

class Collider;
class Metadata;
class SpatialSelector;
struct UIProjectStateData;

/// Makes the model solid around the walker: the objects near it get mesh colliders for as long as they are near.
/// Doors get none, so that the walker passes through them.
class ColliderManager final : public Component {
public:
    ColliderManager();
    ~ColliderManager() override;

    float detectionRange = 2;

private:
    struct Entry {
        Handle<SceneObject> object;
        std::vector<Handle<Collider>> colliders;
    };

    void OnFixedStep() override;
    void OnDisable() override;
    void Forget(Entry& entry);

    std::shared_ptr<SpatialSelector> m_SpatialSelector;
    /// Keyed by address, but read only through the handles, which tell when an object is gone.
    std::map<const SceneObject*, Entry> m_ColliderCache;
    std::map<const SceneObject*, Handle<Metadata>> m_MetadataCache;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
