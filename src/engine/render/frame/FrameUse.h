#pragma once

#include <cstddef>
#include <functional>
#include <iterator>

namespace Quarn {

/// Whether drawn frames still use something that is kept from frame to frame. A skipped frame neither uses nor ends
/// anything, so what is kept survives any number of them.
class FrameUse {
public:
    FrameUse() = default;
    /// The holder may go after this many drawn frames in a row without use.
    explicit FrameUse(std::size_t idleFrames) : m_IdleFrames(idleFrames) {}

    void Use() { m_Idle = 0; }
    /// At the end of a drawn frame: true when the holder has gone unused for long enough to be let go.
    bool EndFrame() { return ++m_Idle > m_IdleFrames; }

private:
    std::size_t m_IdleFrames = 1;
    std::size_t m_Idle = 0;
};

/// Ends a drawn frame for every entry and drops those whose use lapsed.
template <typename Entries, typename UseOf>
void EraseUnused(Entries& entries, UseOf useOf) {
    for (auto entry = entries.begin(); entry != entries.end();)
        entry = std::invoke(useOf, *entry).EndFrame() ? entries.erase(entry) : std::next(entry);
}

} // namespace Quarn
