#pragma once

#include "platform/ApplicationEvents.h"
#include "platform/DeviceServices.h"

#include <memory>

namespace Quarn {

/// Gives the low-memory notice that a desktop does not: once when memory runs short, and again only after it has
/// recovered.
class LowMemoryWatch final : public IEventSource {
public:
    explicit LowMemoryWatch(std::shared_ptr<IMemory> memory) : m_Memory(std::move(memory)) {}

    void Poll(ApplicationEvents& events) override;

private:
    std::shared_ptr<IMemory> m_Memory;
    bool m_IsLow = false;
};

} // namespace Quarn
