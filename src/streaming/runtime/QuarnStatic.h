#pragma once

#include "core/Event.h"
#include "platform/DeviceServices.h"

#include <memory>

namespace Quarn {

struct Platform;

/// What streaming knows of the device's memory.
class QuarnStatic {
public:
    /// The system's warning that memory is about to run out.
    Event<> lowMemory;

    /// Without a platform, memory reads as unlimited and unused.
    explicit QuarnStatic(const Platform* platform);

    MemoryFigures ReadMemory() const;
    /// In bytes.
    std::int64_t SystemMemorySize() const { return ReadMemory().installed; }
    /// Hands what has been freed back to the system.
    void Collect() const;

private:
    std::shared_ptr<IMemory> m_Memory;
    Subscription m_LowMemory;
};

} // namespace Quarn
