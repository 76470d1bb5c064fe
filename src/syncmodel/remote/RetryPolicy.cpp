/*
 * Builds retry policies out of nested functions. A builder captures only the settings; calling it
 * yields a sequence that carries its own mutable state, so calls under the same policy do not
 * advance each other. Copying a sequence copies its position as well.
 */
#include "syncmodel/remote/RetryPolicy.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace Quarn::RetryPolicy {

namespace {

/// What fits into 64 bits of 100 ns ticks.
constexpr double k_MaxMilliseconds = 922'337'203'685'477.0;

Delay Rounded(double milliseconds) {
    // Checked before rounding, since llround gives no dependable result for a value outside its
    // range.
    if (std::abs(milliseconds) > k_MaxMilliseconds)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return Delay(std::llround(milliseconds));
}

double RandomFraction() {
    // One generator for each thread, seeded at its first use, so that no lock is needed.
    thread_local std::minstd_rand s_Generator(std::random_device{}());
    return std::uniform_real_distribution<double>()(s_Generator);
}

} // namespace

const RetryDelayBuilder& None() {
    static const RetryDelayBuilder s_None = [] { return RetryDelays([] { return std::optional<Delay>(); }); };
    return s_None;
}

RetryDelays ExponentialBackoffs(std::chrono::duration<double, std::milli> initialDelay) {
    // Computes initialDelay times 2 to the power of the exponent from the unrounded start, so
    // rounding errors do not add up: 0.4 ms gives 0, 1, 2 and 3 ms.
    return [initialDelay, exponent = 0]() mutable { return Rounded(std::ldexp(initialDelay.count(), exponent++)); };
}

Delay AddJitter(Delay delay, Delay minJitter, Delay maxJitter) {
    const auto range = static_cast<double>((maxJitter - minJitter).count());
    // The fraction is at least 0 and below 1. With a jitter of 100 to 200 ms, a fraction of 0.25
    // adds 125 ms.
    return delay + Rounded(static_cast<double>(minJitter.count()) + RandomFraction() * range);
}

RetryDelayBuilder ExponentialBackoffWithJitter(Delay initialWaitTime, Delay maxWaitTime, Delay maxTotalWaitTime,
                                               Delay minJitter, Delay maxJitter) {
    return [=]() -> RetryDelays {
        return [=, backoffs = ExponentialBackoffs(initialWaitTime),
                total = Delay::zero()]() mutable -> std::optional<Delay> {
            // Tested before the next wait is added, so the sum may pass the limit. Starting at 1
            // s, with a cap of 5 s and a total of 10 s, the waits are 1, 2, 4 and 5 s before
            // jitter; then the sum is 12 s and the sequence ends.
            if (total >= maxTotalWaitTime)
                return std::nullopt;
            const auto capped = std::min(*backoffs(), maxWaitTime);
            total += capped;
            return AddJitter(capped, minJitter, maxJitter);
        };
    };
}

} // namespace Quarn::RetryPolicy
