#pragma once

#include "syncmodel/keys/PersistentKey.h"

#include <functional>
#include <string>
#include <utility>

namespace Quarn {

/// Names an item within a whole project. Sources choose their ids freely, so a persistent key alone is not enough.
struct StreamKey {
    std::string source;
    PersistentKey key;

    template <class Model>
    static StreamKey FromSyncId(std::string sourceId, SyncId id) {
        return {std::move(sourceId), PersistentKey::GetKey<Model>(std::move(id))};
    }

    auto operator<=>(const StreamKey&) const = default; // NOLINT(modernize-use-nullptr)
};

} // namespace Quarn

template <>
struct std::hash<Quarn::StreamKey> {
    std::size_t operator()(const Quarn::StreamKey& key) const { return Quarn::HashOf(key.source, key.key); }
};
