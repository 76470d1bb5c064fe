#pragma once

#include "syncmodel/stream/StreamKey.h"

namespace Quarn {

/// What happened to a streamed item.
enum class StreamEvent { Added, Changed, Removed };

/// A streamed item together with its key.
template <class T>
struct SyncedData {
    StreamKey key;
    T data;

    bool operator==(const SyncedData&) const = default;
};

} // namespace Quarn
