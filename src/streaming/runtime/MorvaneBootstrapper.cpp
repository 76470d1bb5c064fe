/*
 * Builds what the pipeline shares and advances it frame by frame, raising `update` once the
 * systems have run.
 */
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

// Members initialize in declaration order, so `m_Helpers` exists before the services and the
// cleaner take from it.
MorvaneBootstrapper::MorvaneBootstrapper(const Platform* platform, std::shared_ptr<ITimeSource> time)
    : m_Helpers{QuarnStatic(platform), Clock(std::move(time)), MemoryStats()},
      services{EventHub(), MemoryTracker(m_Helpers.clock)},
      systems{MemoryCleaner(m_Helpers.quarnStatic, m_Helpers.clock, m_Helpers.memoryStats, services.eventHub),
              nullptr} {}

void MorvaneBootstrapper::Tick() {
    m_Helpers.clock.Tick();
    m_Helpers.memoryStats.Tick(m_Helpers.quarnStatic.ReadMemory());
    systems.memoryCleaner.Tick();
    if (systems.actorRunner)
        systems.actorRunner->Tick();
    update.Raise(0);
}

} // namespace Quarn
