#pragma once

#include "platform/DeviceServices.h"

namespace Quarn {

/// The memory figures of the current frame, in bytes.
class MemoryStats {
public:
    void Tick(const MemoryFigures& figures) {
        m_FrameTotalMemory = static_cast<std::int64_t>(static_cast<double>(figures.reserved) * k_Overhead);
        m_FrameUsedMemory = m_FrameTotalMemory - figures.unusedReserved;
    }

    std::int64_t FrameTotalMemory() const { return m_FrameTotalMemory; }
    /// The total, less what the allocator only keeps for reuse.
    std::int64_t FrameUsedMemory() const { return m_FrameUsedMemory; }

private:
    /// Allows for what drivers and the system hold on the program's behalf.
    static constexpr double k_Overhead = 1.3;

    std::int64_t m_FrameTotalMemory = 0;
    std::int64_t m_FrameUsedMemory = 0;
};

} // namespace Quarn
