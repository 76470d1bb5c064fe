#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace Quarn {

/// The rates of the latest frames, in frames a second. A frame whose length gives no finite rate is skipped.
class FrameRateRing {
public:
    struct Figures {
        float average = 0;
        float lowest = 0;
        float highest = 0;
    };

    explicit FrameRateRing(int frameCount) : m_Rates(static_cast<std::size_t>(std::max(1, frameCount)), 0.0f) {}

    void Add(float seconds) {
        const float rate = 1.0f / seconds;
        if (!std::isfinite(rate) || rate <= 0)
            return;
        m_Rates[m_Next] = rate;
        m_Next = (m_Next + 1) % m_Rates.size();
    }

    /// None until a frame has been measured.
    std::optional<Figures> Read() const {
        int count = 0;
        Figures figures;
        float total = 0;
        for (const float rate : m_Rates) {
            if (rate <= 0)
                continue;
            figures.lowest = count == 0 ? rate : std::min(figures.lowest, rate);
            figures.highest = count == 0 ? rate : std::max(figures.highest, rate);
            total += rate;
            ++count;
        }
        if (count == 0)
            return std::nullopt;
        figures.average = total / static_cast<float>(count);
        return figures;
    }

private:
    std::vector<float> m_Rates;
    std::size_t m_Next = 0;
};

} // namespace Quarn
