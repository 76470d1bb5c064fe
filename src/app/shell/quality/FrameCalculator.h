#pragma once

#include "app/shell/quality/FrameRateRing.h"
#include "core/Event.h"
#include "engine/scene/Component.h"

namespace Quarn {

/// Measures the frame rate over a ring of recent frames, announces the average each frame and, while the statistics
/// dialog is open, writes the figures into the store's debug record.
class FrameCalculator final : public Component {
public:
    static constexpr int k_DefaultFrameBufferCount = 30;

    explicit FrameCalculator(int frameBufferCount = k_DefaultFrameBufferCount);

    /// Adds one frame's length in seconds; a length that gives no finite rate is skipped.
    void AddFrame(float seconds);

    float CurrentFrameRate() const { return m_CurrentFrameRate; }
    float MinFrameRate() const { return m_MinFrameRate; }
    float MaxFrameRate() const { return m_MaxFrameRate; }

    /// The average, after each frame that leaves at least one measurement in the ring.
    Event<float> fpsChanged;

private:
    void OnUpdate() override;

    FrameRateRing m_Rates;
    float m_CurrentFrameRate = 0;
    float m_MinFrameRate = 0;
    float m_MaxFrameRate = 0;
    bool m_DispatchEnabled = false;
    Subscription m_State;
};

/// A frame rate as the statistics show it: truncated and kept to two digits.
int ClampedFrameRate(float rate);

} // namespace Quarn
