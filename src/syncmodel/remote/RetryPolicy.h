#pragma once

#include <chrono>
#include <functional>
#include <optional>

/// How long a failing call waits before each further attempt.
namespace Quarn::RetryPolicy {

using Delay = std::chrono::milliseconds;

/// Gives the next delay each time it is called, and none when the call should give up.
using RetryDelays = std::function<std::optional<Delay>()>;

/// A policy. Each call that it governs builds a sequence of its own.
using RetryDelayBuilder = std::function<RetryDelays()>;

/// The first failure is final.
const RetryDelayBuilder& None();

/// Doubles for ever, each element rounded on its own. Throws std::overflow_error after some 29,000 years.
RetryDelays ExponentialBackoffs(std::chrono::duration<double, std::milli> initialDelay);

Delay AddJitter(Delay delay, Delay minJitter, Delay maxJitter);

/// Doubling waits, capped at `maxWaitTime`, for as long as the earlier ones sum to less than `maxTotalWaitTime`.
/// The jitter, which keeps clients from retrying in step, does not count towards that sum.
RetryDelayBuilder ExponentialBackoffWithJitter(Delay initialWaitTime, Delay maxWaitTime, Delay maxTotalWaitTime,
                                               Delay minJitter, Delay maxJitter);

} // namespace Quarn::RetryPolicy
