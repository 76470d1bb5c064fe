#pragma once

#include <cstdint>

namespace Quarn {

/// The frame's place in time, in seconds. It does not change during a frame.
struct FrameTime {
    static constexpr float k_FixedStep = 0.02f;
    /// The most that scaled time advances in a frame, so that a stall does not become a leap.
    static constexpr float k_LongestStep = 1.0f / 3;

    /// The number of the current or latest frame; the first is 1.
    uint64_t frame = 0;
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    double unscaledNow = 0;
    float scale = 1;
};

} // namespace Quarn
