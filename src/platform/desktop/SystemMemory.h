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
    /// What the allocator last said, at which resident size.
    struct HeapFigures {
        std::int64_t reserved = 0;
        std::chrono::steady_clock::time_point askedAt;
        std::int64_t inUse = 0;
        std::int64_t free = 0;
    };

    MemoryFigures Measure();

    std::filesystem::path m_Root;
    std::mutex m_Mutex;
    MemoryFigures m_Figures;
    std::optional<std::chrono::steady_clock::time_point> m_MeasuredAt;
    std::optional<HeapFigures> m_Heap;
};

} // namespace Quarn
