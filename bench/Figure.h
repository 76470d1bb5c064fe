#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

/// One measured number.
struct Figure {
    std::string key;
    double value = 0;
    /// The most it should be; none for a number that is only for information.
    std::optional<double> limit;
};

inline double Median(std::vector<double> samples) {
    const auto middle = samples.begin() + std::ssize(samples) / 2;
    std::ranges::nth_element(samples, middle);
    return *middle;
}

} // namespace Quarn
