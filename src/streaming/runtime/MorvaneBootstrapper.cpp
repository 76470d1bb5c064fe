#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

MorvaneBootstrapper::MorvaneBootstrapper(const Platform* platform, std::shared_ptr<ITimeSource> time)
    : m_Helpers{.quarnStatic{platform}, .clock{std::move(time)}, .memoryStats{}},
      services{.eventHub{}, .memoryTracker{m_Helpers.clock}},
      systems{.memoryCleaner{m_Helpers.quarnStatic, m_Helpers.clock, m_Helpers.memoryStats, services.eventHub},
              .actorRunner{}} {}

void MorvaneBootstrapper::Tick() {
    m_Helpers.clock.Tick();
    m_Helpers.memoryStats.Tick(m_Helpers.quarnStatic.ReadMemory());
    systems.memoryCleaner.Tick();
    if (systems.actorRunner)
        systems.actorRunner->Tick();
    update.Raise(0);
}

} // namespace Quarn
