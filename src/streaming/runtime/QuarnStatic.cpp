/*
 * Passes memory readings, collection and the low-memory warning between the platform and
 * streaming, with neutral answers without a platform.
 */
#include "streaming/runtime/QuarnStatic.h"

#include "platform/Platform.h"

#include <limits>

namespace Quarn {

QuarnStatic::QuarnStatic(const Platform* platform) {
    if (!platform)
        return;
    m_Memory = platform->memory;
    // The handler captures `this`, so the object must keep its address while subscribed.
    m_LowMemory = platform->events->lowMemory.Subscribe([this] { lowMemory.Raise(); });
}

MemoryFigures QuarnStatic::ReadMemory() const {
    return m_Memory ? m_Memory->Read() : MemoryFigures{.installed = std::numeric_limits<std::int64_t>::max()};
}

void QuarnStatic::Collect() const {
    if (m_Memory)
        m_Memory->ReleaseUnused();
}

} // namespace Quarn
