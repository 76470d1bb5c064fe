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
    /// The least it should be, for a number of which more is better.
    std::optional<double> least;

    bool IsMissed() const { return (limit && value > *limit) || (least && value < *least); }
};

inline double Median(std::vector<double> samples) {
    const auto middle = samples.begin() + std::ssize(samples) / 2;
    std::ranges::nth_element(samples, middle);
    return *middle;
}

} // namespace Quarn
