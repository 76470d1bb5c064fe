#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace Quarn {

/// Waits for other threads to make a condition true, calling `step` (usually a frame) between looks. The time-out
/// is generous because it only matters when the test is failing anyway.
[[nodiscard]] inline bool Eventually(const std::function<bool()>& condition, const std::function<void()>& step = {},
                                     std::chrono::seconds timeout = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (step)
            step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Quarn
