#pragma once

#include "app/shell/quality/FrameRateRing.h"
#include "engine/scene/Component.h"

#include <array>

namespace Quarn {

class Label;

/// A frame-rate read-out of its own, apart from the statistics dialog: the largest, the average and the smallest
/// rate over the latest frames, in two digits and coloured by how far they fall short of the target.
class StatsDisplay final : public Component {
public:
    static constexpr int k_DefaultFrameBufferCount = 30;
    static constexpr int k_DefaultTargetFrameRate = 60;

    /// The labels show the maximum, the current average and the minimum.
    StatsDisplay(Label& maximum, Label& current, Label& minimum, int frameBufferCount = k_DefaultFrameBufferCount,
                 int targetFrameRate = k_DefaultTargetFrameRate);

    /// Adds one frame's length in seconds and shows the figures again.
    void AddFrame(float seconds);

private:
    void OnUpdate() override;

    std::array<Handle<Label>, 3> m_Texts;
    FrameRateRing m_Rates;
    int m_TargetFrameRate;
};

} // namespace Quarn
