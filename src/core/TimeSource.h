#pragma once

#include "core/DateTime.h"

#include <atomic>
#include <memory>

namespace Quarn {

/// The clocks, handed in so that a test can set them. Safe on any thread.
class ITimeSource {
public:
    virtual ~ITimeSource() = default;

    virtual DateTime UtcNow() const = 0;
    /// Time since an arbitrary start. It never jumps.
    virtual Duration Monotonic() const = 0;
    /// What to add to a moment to get the time that the user's clock shows.
    virtual Duration UtcOffset(DateTime moment) const = 0;
};

/// The machine's clocks.
std::shared_ptr<ITimeSource> SystemTime();

/// Clocks that stand still until they are advanced, in a zone that keeps UTC.
class ManualTimeSource final : public ITimeSource {
public:
    explicit ManualTimeSource(DateTime start = DateTime::FromCivil({2021, 6, 21, 12})) : m_Start(start) {}

    DateTime UtcNow() const override { return m_Start + Monotonic(); }
    Duration Monotonic() const override { return Duration(m_Elapsed.load()); }
    Duration UtcOffset(DateTime) const override { return Duration::zero(); }

    void Advance(Duration duration) { m_Elapsed += duration.count(); }

private:
    const DateTime m_Start;
    std::atomic<int64_t> m_Elapsed = 0;
};

} // namespace Quarn
