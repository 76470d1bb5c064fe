#pragma once

#include <chrono>
#include <cstdint>

namespace Quarn {

/// A span of 100 ns ticks: unlike nanoseconds, these reach across the whole calendar. Whole `std::chrono` units
/// down to microseconds convert to it implicitly.
using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr double ToSeconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

constexpr Duration FromSeconds(double seconds) {
    return std::chrono::round<Duration>(std::chrono::duration<double>(seconds));
}

/// Shortens a wait to what the standard library's nanosecond clocks can add without overflow.
constexpr Duration BoundedWait(Duration duration) {
    constexpr Duration k_Longest = std::chrono::years(10);
    return duration < Duration::zero() ? Duration::zero() : duration < k_Longest ? duration : k_Longest;
}

} // namespace Quarn
