#pragma once

#include "core/Handle.h"
#include "syncmodel/items/SyncBoundingBox.h"
#include "syncmodel/keys/HashText.h"
#include "syncmodel/stream/StreamKey.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace Quarn {

class SceneObject;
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

/// Room that the sender of an item's records keeps for their receiver, which notes in it where its own entry for the
/// item is: the item's next record reaches the entry with no look-up by key. Only the receiver reads or writes it, and
/// it checks what it reads, because its entries move and go without the sender knowing.
struct PlaceNote {
    /// The entry's own mark, unique in the process; none is 0.
    std::uint64_t stamp = 0;
    std::uint32_t place = 0;
};

/// A streamed object that came into view or left it: its scene object, none while it has not been built, and the
/// room kept for the receiver's note. Records about one key carry the same room, or none.
struct SeenObject {
    Handle<SceneObject> object;
    PlaceNote* note = nullptr;

    bool operator==(const SeenObject&) const = default;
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
