#include "platform/desktop/SystemMemory.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace Quarn {

namespace fs = std::filesystem;

namespace {

/// Asking the allocator walks its free lists, which is too slow to do in every frame.
constexpr std::chrono::milliseconds k_RefreshInterval{250};
/// Nor four times a second while the process's memory stays put, as it does at rest: then the allocator's last
/// answer stands this long. A millisecond of the main thread each time for a large model.
constexpr std::chrono::seconds k_HeapRefreshAtRest{2};
/// The change of the resident size after which the allocator is asked again at once.
constexpr std::int64_t k_ResidentMoved = std::int64_t{1} << 20;
constexpr std::int64_t k_KiB = 1024;

/// The names that one version of control groups gives its files.
struct GroupLayout {
    std::string_view marker;
    const char* mount;
    const char* limit;
    const char* usage;
    const char* reclaimable;
};

constexpr GroupLayout k_GroupLayouts[] = {
    {"0::/", "sys/fs/cgroup", "memory.max", "memory.current", "inactive_file"},
    {":memory:/", "sys/fs/cgroup/memory", "memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"},
};

/// The number that follows a label in a file, or without a label the one that opens it.
std::optional<std::int64_t> ReadNumber(const fs::path& path, std::string_view label = {}) {
    std::ifstream file(path);
    std::string word;
    while (word != label && file >> word) {
    }
    std::int64_t number = 0;
    return file >> number ? std::optional(number) : std::nullopt;
}

void NarrowToGroup(MemoryFigures& figures, const fs::path& group, const GroupLayout& layout) {
    const auto limit = ReadNumber(group / layout.limit);
    if (!limit || *limit >= figures.installed)
        return;
    const auto used = ReadNumber(group / layout.usage).value_or(0) -
                      ReadNumber(group / "memory.stat", layout.reclaimable).value_or(0);
    figures.installed = *limit;
    figures.available = std::min(figures.available, std::max(*limit - used, std::int64_t{0}));
}

void NarrowToGroups(MemoryFigures& figures, const fs::path& root) {
    std::ifstream memberships(root / "proc/self/cgroup");
    for (std::string line; std::getline(memberships, line);) {
        for (const GroupLayout& layout : k_GroupLayouts) {
            const auto marker = line.find(layout.marker);
            if (marker == std::string::npos)
                continue;
            fs::path group = root / layout.mount;
            NarrowToGroup(figures, group, layout);
            for (const fs::path& name : fs::path(line.substr(marker + layout.marker.size())))
                NarrowToGroup(figures, group /= name, layout);
        }
    }
}

} // namespace

SystemMemory::SystemMemory(fs::path root) : m_Root(std::move(root)) {}

MemoryFigures SystemMemory::Read() {
    const std::scoped_lock lock(m_Mutex);
    const auto now = std::chrono::steady_clock::now();
    if (!m_MeasuredAt || now - *m_MeasuredAt >= k_RefreshInterval) {
        m_Figures = Measure();
        m_MeasuredAt = now;
    }
    return m_Figures;
}

void SystemMemory::ReleaseUnused() {
    ::malloc_trim(0);
    const std::scoped_lock lock(m_Mutex);
    m_MeasuredAt.reset();
    m_Heap.reset();
}

MemoryFigures SystemMemory::Measure() {
    const auto readKiB = [this](const char* file, const char* label) {
        return ReadNumber(m_Root / file, label).value_or(0) * k_KiB;
    };
    MemoryFigures figures;
    figures.installed = readKiB("proc/meminfo", "MemTotal:");
    figures.available = readKiB("proc/meminfo", "MemAvailable:");
    // Pages of the program's code and of mapped files are the system's to drop and read again, and the same on every
    // device whatever it streams: what the process holds is its own memory, private or shared.
    const auto privateKiB = ReadNumber(m_Root / "proc/self/status", "RssAnon:");
    figures.reserved = privateKiB
                           ? (*privateKiB + ReadNumber(m_Root / "proc/self/status", "RssShmem:").value_or(0)) * k_KiB
                           : readKiB("proc/self/status", "VmRSS:");
    // Free blocks whose pages went back to the system are still on the allocator's lists.
    const auto now = std::chrono::steady_clock::now();
    if (!m_Heap || now - m_Heap->askedAt >= k_HeapRefreshAtRest ||
        std::abs(figures.reserved - m_Heap->reserved) >= k_ResidentMoved) {
        const auto heap = ::mallinfo2();
        m_Heap = HeapFigures{.reserved = figures.reserved,
                             .askedAt = now,
                             .inUse = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
                             .free = static_cast<std::int64_t>(heap.fordblks)};
    }
    figures.unusedReserved = std::clamp(figures.reserved - m_Heap->inUse, std::int64_t{0}, m_Heap->free);
    NarrowToGroups(figures, m_Root);
    return figures;
}

} // namespace Quarn
