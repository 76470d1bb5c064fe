#pragma once

#include "engine/scene/Component.h"
#include "syncmodel/stream/StreamKey.h"

namespace Quarn {

/// Ties the scene object at the top of a streamed hierarchy to the instance that it shows.
class SyncObjectBinding final : public Component {
public:
    /// Raised in the first frame in which a bound object is active, and when one is destroyed.
    static inline Event<SceneObject&> OnCreated;
    static inline Event<SceneObject&> OnDestroyed;

    StreamKey streamKey;

private:
    void OnStart() override { OnCreated.Raise(Owner()); }
    void OnDestroy() override { OnDestroyed.Raise(Owner()); }
};

} // namespace Quarn
