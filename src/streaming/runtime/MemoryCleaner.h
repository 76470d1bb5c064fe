#pragma once

#include "core/Duration.h"
#include "core/Subscription.h"
#include "streaming/runtime/MemoryMessages.h"

#include <cstddef>
#include <memory>

namespace Quarn {

class Clock;
class EventHub;
class MemoryStats;
class QuarnStatic;

/// Turns the memory in use into a `MemoryLevel` and announces it on the event hub. Main thread only.
class MemoryCleaner {
public:
    static constexpr std::int64_t k_Megabytes = 1 << 20;

    MemoryCleaner(QuarnStatic& quarnStatic, const Clock& clock, const MemoryStats& stats, EventHub& hub);

    /// Works out the thresholds and starts the periodic event's timer.
    void Start();
    /// After the clock and the statistics have had their tick.
    void Tick();

    /// A handler of `MemoryLevelChanged` still reads the previous level here.
    MemoryLevel Level() const { return m_CurrentLevel; }

    /// Budgets for this many bytes in place of the installed memory. The level follows in the next frame.
    void SetMaxMemory(std::int64_t maxMemorySize);
    void RemoveMaxMemory();

private:
    void ComputeMemoryUsageLimit();
    MemoryLevel GetCurrentLevel() const;
    void UpdateMemoryLevel();
    void Announce(MemoryLevel level);
    void OnCriticalMemory();

    /// Never used: giving it up makes room for the clean-up itself when the system warns that memory is gone.
    std::unique_ptr<std::byte[]> m_CriticalSafeGuard;
    QuarnStatic& m_Static;
    const Clock& m_Clock;
    const MemoryStats& m_Stats;
    EventHub& m_Hub;
    MemoryLevel m_CurrentLevel = MemoryLevel::Unknown;
    Duration m_LastPeriodicTime{};
    std::int64_t m_SystemMemorySize;
    std::int64_t m_MediumMemoryThreshold = 0;
    std::int64_t m_HighMemoryThreshold = 0;
    Subscription m_LowMemory;
};

} // namespace Quarn
