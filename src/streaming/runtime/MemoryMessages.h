#pragma once

#include <cstdint>

// What the memory cleaner broadcasts on the event hub.

namespace Quarn {

/// How much of the memory budget is taken.
enum class MemoryLevel { Unknown, Low, Medium, High, Critical };

struct MemoryLevelChanged {
    MemoryLevel Level = MemoryLevel::Unknown;
};

/// The totals, in bytes, above which the levels begin.
struct MemoryThresholdChanged {
    std::int64_t MediumMemoryThreshold = 0;
    std::int64_t HighMemoryThreshold = 0;
};

/// At most once a second: the moment for caches to let go of what they can.
struct PeriodicMemoryEvent {
    MemoryLevel Level = MemoryLevel::Unknown;
};

} // namespace Quarn
