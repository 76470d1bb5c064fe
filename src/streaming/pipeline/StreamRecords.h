#pragma once

#include "syncmodel/items/SyncBoundingBox.h"
#include "syncmodel/keys/HashText.h"
#include "syncmodel/stream/StreamKey.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>

namespace Quarn {

struct SyncObject;
struct SyncObjectInstance;

/// A manifest entry on its way through the pipeline.
struct StreamAsset {
    StreamKey key;
    HashText hash;
    SyncBoundingBox boundingBox;

    bool operator==(const StreamAsset&) const = default;
};

/// An object instance that has been fetched. Two are equal only when they share the very same record.
struct StreamInstance {
    StreamKey key;
    std::shared_ptr<const SyncObjectInstance> instance;
    SyncBoundingBox boundingBox;

    bool operator==(const StreamInstance&) const = default;
};

/// An instance whose object, meshes, materials and textures have all been fetched.
struct StreamInstanceData {
    StreamInstance instance;
    std::shared_ptr<const SyncObject> syncObject;

    bool operator==(const StreamInstanceData&) const = default;
};

/// Broadcast on the event hub for an instance that could not be fetched or built.
struct StreamingErrorEvent {
    StreamKey Key;
    SyncBoundingBox BoundingBox;
    std::exception_ptr Exception;
};

/// Broadcast on the event hub, ahead of their events, when the manifests name more instances than before. Tables that
/// come to hold an entry for each instance make room for all of them at once, rather than growing step by step while
/// the model is being built, which would make them all rehash in the same frame.
struct InstancesExpectedEvent {
    std::size_t count = 0;
};

/// Makes room in a hash table for this many entries. Never shrinks it.
template <class Table>
void MakeRoomFor(Table& table, std::size_t count) {
    if (static_cast<float>(count) > static_cast<float>(table.bucket_count()) * table.max_load_factor())
        table.reserve(count);
}

} // namespace Quarn
