#include "app/shell/quality/FrameCalculator.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Quarn {

int ClampedFrameRate(float rate) {
    // Clamped before the cast, which a huge or infinite rate would overflow.
    if (!std::isfinite(rate))
        return rate > 0 ? 99 : 0;
    return static_cast<int>(std::clamp(rate, 0.0f, 99.0f));
}

FrameCalculator::FrameCalculator(int frameBufferCount)
    : m_FrameCounts(static_cast<std::size_t>(std::max(1, frameBufferCount)), -1.0f) {
    m_State = UIStateManager::stateChanged.Subscribe(
        [this](const UIStateData& state) { m_DispatchEnabled = state.activeDialog == DialogType::StatsInfo; });
}

void FrameCalculator::OnUpdate() {
    AddFrame(GetScene().Time().delta);
    if (!m_DispatchEnabled || Dispatcher::IsBusy())
        return;
    StatsInfoData stats = UIStateManager::current().debugStateData().statsInfoData;
    stats.fpsMax = ClampedFrameRate(m_MaxFrameRate);
    stats.fpsAvg = ClampedFrameRate(m_CurrentFrameRate);
    stats.fpsMin = ClampedFrameRate(m_MinFrameRate);
    Dispatcher::Dispatch(ActionTypes::SetStatsInfo, stats);
}

void FrameCalculator::AddFrame(float seconds) {
    const float rate = 1.0f / seconds;
    if (std::isfinite(rate) && rate > 0) {
        m_FrameCounts[m_CurrentIndex] = rate;
        m_CurrentIndex = (m_CurrentIndex + 1) % m_FrameCounts.size();
    }
    Calculate();
}

void FrameCalculator::Calculate() {
    int count = 0;
    float total = 0;
    float lowest = 0;
    float highest = 0;
    for (const float rate : m_FrameCounts) {
        if (rate <= 0)
            continue;
        lowest = count == 0 ? rate : std::min(lowest, rate);
        highest = count == 0 ? rate : std::max(highest, rate);
        total += rate;
        ++count;
    }
    m_CurrentValidFrameCount = count;
    if (count == 0)
        return;
    m_CurrentFrameRate = total / static_cast<float>(count);
    m_MinFrameRate = lowest;
    m_MaxFrameRate = highest;
    fpsChanged.Raise(m_CurrentFrameRate);
}

} // namespace Quarn
