/*
 * Turns each frame's duration into average, lowest and highest frame rates, and sends them to the
 * store while the statistics dialog is active. Measuring goes on while the dialog is closed, so
 * figures are ready when it opens.
 */
#include "app/shell/quality/FrameCalculator.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Quarn {

// Cuts off the fraction and keeps to 0 to 99: 59.9 gives 59 and 250 gives 99. NaN fails the
// comparison and gives 0.
int ClampedFrameRate(float rate) {
    // Clamped before the cast, which a huge or infinite rate would overflow.
    if (!std::isfinite(rate))
        return rate > 0 ? 99 : 0;
    return static_cast<int>(std::clamp(rate, 0.0f, 99.0f));
}

FrameCalculator::FrameCalculator(int frameBufferCount) : m_Rates(frameBufferCount) {
    m_State = UIStateManager::stateChanged.Subscribe(
        [this](const UIStateData& state) { m_DispatchEnabled = state.activeDialog == DialogType::StatsInfo; });
}

void FrameCalculator::OnUpdate() {
    AddFrame(GetScene().Time().delta);
    if (!m_DispatchEnabled || Dispatcher::IsBusy() || !UIStateManager::HasCurrent())
        return;
    // Starts from a copy of the current record, so that its other fields survive the dispatch.
    StatsInfoData stats = UIStateManager::current().debugStateData().statsInfoData;
    stats.fpsMax = ClampedFrameRate(m_MaxFrameRate);
    stats.fpsAvg = ClampedFrameRate(m_CurrentFrameRate);
    stats.fpsMin = ClampedFrameRate(m_MinFrameRate);
    Dispatcher::Dispatch(ActionTypes::SetStatsInfo, stats);
}

void FrameCalculator::AddFrame(float seconds) {
    m_Rates.Add(seconds);
    const auto figures = m_Rates.Read();
    // Until there are figures, the old values stay and no event is raised.
    if (!figures)
        return;
    m_CurrentFrameRate = figures->average;
    m_MinFrameRate = figures->lowest;
    m_MaxFrameRate = figures->highest;
    fpsChanged.Raise(m_CurrentFrameRate);
}

} // namespace Quarn
