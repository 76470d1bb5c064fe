/*
 * Holds what does not depend on the key and value types: finding a cache by its id and throwing
 * the errors for misuse.
 */
#include "streaming/runtime/MemoryTracker.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Quarn {

void* MemoryTracker::FindCache(int id) const {
    const auto found = m_Caches.find(id);
    if (found == m_Caches.end())
        throw std::invalid_argument(fmt::format("Cache for handle {} does not exist.", id));
    // The type is erased here; `Find` casts back to the cache type that the handle names.
    return found->second.get();
}

void MemoryTracker::ThrowMissingKeyNamed(const std::string& key, int id) {
    throw std::out_of_range(fmt::format("Key {} does not exist in the cache with handle {}", key, id));
}

void MemoryTracker::ThrowDuplicateKey() {
    throw std::invalid_argument("An item with the same key already exists in the cache.");
}

} // namespace Quarn
