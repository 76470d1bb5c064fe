/*
 * Reads the machine's clocks: the system clock for moments, the steady clock for elapsed time, and
 * the C library's time zone rules for the offset.
 */
#include "core/TimeSource.h"

#include <ctime>

namespace Quarn {
namespace {

class SystemTimeSource final : public ITimeSource {
public:
    DateTime UtcNow() const override {
        return DateTime::FromUnix(0) +
               std::chrono::floor<Duration>(std::chrono::system_clock::now().time_since_epoch());
    }

    Duration Monotonic() const override {
        return std::chrono::floor<Duration>(std::chrono::steady_clock::now().time_since_epoch());
    }

    Duration UtcOffset(DateTime moment) const override {
        const std::time_t seconds = moment.UnixSeconds();
        std::tm local{};
        // tm_gmtoff is in seconds, positive east of UTC, and includes any daylight saving in force
        // at that moment. A failed conversion counts as UTC.
        return std::chrono::seconds(localtime_r(&seconds, &local) ? local.tm_gmtoff : 0);
    }
};

} // namespace

std::shared_ptr<ITimeSource> SystemTime() {
    return std::make_shared<SystemTimeSource>();
}

} // namespace Quarn
