#pragma once

#include "platform/DeviceServices.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>

namespace Quarn {

/// The kernel's memory figures, narrowed by the tightest limit on the process's control group or on one above it.
class SystemMemory final : public IMemory {
public:
    /// @param root the folder that holds "proc" and "sys"
    explicit SystemMemory(std::filesystem::path root = "/");

    MemoryFigures Read() override;
    void ReleaseUnused() override;

private:
    MemoryFigures Measure() const;

    std::filesystem::path m_Root;
    std::mutex m_Mutex;
    MemoryFigures m_Figures;
    std::optional<std::chrono::steady_clock::time_point> m_MeasuredAt;
};

} // namespace Quarn
