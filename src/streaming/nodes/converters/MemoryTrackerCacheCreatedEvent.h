#pragma once

#include "streaming/runtime/MemoryTracker.h"
#include "syncmodel/stream/StreamKey.h"

#include <memory>

namespace Quarn {

/// Names the memory tracker's cache of one converter's meshes, materials or textures.
template <class Asset>
using ConverterCacheHandle = MemoryTracker::Handle<StreamKey, std::shared_ptr<Asset>>;

/// Broadcast on the event hub when a converter has made its cache.
template <class Asset>
struct MemoryTrackerCacheCreatedEvent {
    ConverterCacheHandle<Asset> handle;
};

} // namespace Quarn
