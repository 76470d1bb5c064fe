#pragma once

#include "core/Event.h"
#include "core/Handle.h"
#include "syncmodel/stream/StreamKey.h"

namespace Quarn {

class SyncObjectBinding;

/// Finds the scene object of a model item. Main thread only.
class ISyncObjectBindingDatabase {
public:
    /// An item's object was built or changed; or, with none, removed.
    Event<StreamKey, Handle<SyncObjectBinding>> onSyncObjectBindingUpdated;

    virtual ~ISyncObjectBindingDatabase() = default;

    /// None while the item is not loaded, and after its project has closed.
    virtual Handle<SyncObjectBinding> Get(const StreamKey& key) const = 0;
};

} // namespace Quarn
