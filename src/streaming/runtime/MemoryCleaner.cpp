/*
 * Compares each frame's total memory with thresholds derived from the memory size, and broadcasts
 * changes of level on the event hub. `Start` comes before the first `Tick`, since the thresholds
 * are zero until they are computed. `Tick` updates the level before it sends the periodic event,
 * which therefore carries the new one. A low-memory warning skips the thresholds and announces the
 * critical level at once.
 */
#include "streaming/runtime/MemoryCleaner.h"

#include "streaming/runtime/Clock.h"
#include "streaming/runtime/EventHub.h"
#include "streaming/runtime/MemoryStats.h"
#include "streaming/runtime/QuarnStatic.h"

namespace Quarn {
namespace {

constexpr Duration k_Period = std::chrono::seconds(1);
constexpr float k_MediumShare = 0.8f;

std::unique_ptr<std::byte[]> MakeSafeGuard() {
    return std::make_unique_for_overwrite<std::byte[]>(64 * MemoryCleaner::k_Megabytes);
}

std::int64_t GetReservedMemoryForOS(std::int64_t budget) {
    struct Step {
        std::int64_t upToMegabytes;
        std::int64_t reservedMegabytes;
    };
    constexpr Step k_Steps[] = {{512, 256}, {1024, 512}, {2048, 832}, {8192, 1024}};
    constexpr std::int64_t k_LargestReserve = 2048;

    // The steps ascend, so the first that fits is the right one. A budget of 4096 MB falls in the
    // 8192 step and reserves 1024 MB, which puts the high threshold at 3072 MB and the medium one
    // near 2458 MB.
    for (const Step& step : k_Steps) {
        if (budget <= step.upToMegabytes * MemoryCleaner::k_Megabytes)
            return step.reservedMegabytes * MemoryCleaner::k_Megabytes;
    }
    return k_LargestReserve * MemoryCleaner::k_Megabytes;
}

} // namespace

MemoryCleaner::MemoryCleaner(QuarnStatic& quarnStatic, const Clock& clock, const MemoryStats& stats, EventHub& hub)
    : m_CriticalSafeGuard(MakeSafeGuard()),
      m_Static(quarnStatic),
      m_Clock(clock),
      m_Stats(stats),
      m_Hub(hub),
      m_SystemMemorySize(quarnStatic.SystemMemorySize()),
      m_LowMemory(quarnStatic.lowMemory.Subscribe([this] { OnCriticalMemory(); })) {}

void MemoryCleaner::Start() {
    ComputeMemoryUsageLimit();
    m_LastPeriodicTime = m_Clock.FrameTime();
}

void MemoryCleaner::Tick() {
    UpdateMemoryLevel();
    if (m_Clock.FrameTime() - m_LastPeriodicTime > k_Period) {
        m_LastPeriodicTime = m_Clock.FrameTime();
        m_Hub.Broadcast(PeriodicMemoryEvent{m_CurrentLevel});
    }
}

void MemoryCleaner::SetMaxMemory(std::int64_t maxMemorySize) {
    m_SystemMemorySize = maxMemorySize;
    ComputeMemoryUsageLimit();
}

void MemoryCleaner::RemoveMaxMemory() {
    SetMaxMemory(m_Static.SystemMemorySize());
}

void MemoryCleaner::ComputeMemoryUsageLimit() {
    m_HighMemoryThreshold = m_SystemMemorySize - GetReservedMemoryForOS(m_SystemMemorySize);
    m_MediumMemoryThreshold = static_cast<std::int64_t>(static_cast<float>(m_HighMemoryThreshold) * k_MediumShare);
    m_Hub.Broadcast(MemoryThresholdChanged{m_MediumMemoryThreshold, m_HighMemoryThreshold});
}

MemoryLevel MemoryCleaner::GetCurrentLevel() const {
    const std::int64_t total = m_Stats.FrameTotalMemory();
    // Tested from the top down, with strict comparisons: a total equal to a threshold still
    // belongs to the level below.
    if (total > m_SystemMemorySize)
        return MemoryLevel::Critical;
    if (total > m_HighMemoryThreshold)
        return MemoryLevel::High;
    return total > m_MediumMemoryThreshold ? MemoryLevel::Medium : MemoryLevel::Low;
}

void MemoryCleaner::UpdateMemoryLevel() {
    const MemoryLevel level = GetCurrentLevel();
    if (level == m_CurrentLevel)
        return;
    Announce(level);
    // Relies on the order of the enumerators. It is reached only on a change, including a fall
    // from critical to high.
    if (level >= MemoryLevel::High)
        m_Static.Collect();
}

void MemoryCleaner::Announce(MemoryLevel level) {
    m_Hub.Broadcast(MemoryLevelChanged{level});
    m_CurrentLevel = level;
}

// The guard goes first, to give the clean-up room to work. The second collection picks up what
// handlers let go of during the announcement, and only then is the guard allocated again.
void MemoryCleaner::OnCriticalMemory() {
    m_CriticalSafeGuard.reset();
    m_Static.Collect();
    Announce(MemoryLevel::Critical);
    m_Static.Collect();
    m_CriticalSafeGuard = MakeSafeGuard();
}

} // namespace Quarn
