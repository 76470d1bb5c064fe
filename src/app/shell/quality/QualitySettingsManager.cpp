/*
 * Turns each average frame rate into a decision to move the quality level one step, and dispatches
 * the outcome to the store. The store's change notice comes back through the constructor's
 * subscription, and it is there that the renderer receives the new level. m_CachedQualityStateData
 * links the two halves: it holds the last record seen and the time from which the next wait runs.
 */
#include "app/shell/quality/QualitySettingsManager.h"

#include "app/shell/quality/FrameCalculator.h"
#include "app/state/UIStateManager.h"
#include "engine/ScreenFacts.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace Quarn {
namespace {

/// Frames that keep up with a display slower than the raising threshold are as fast as they can be shown; this close
/// to its rate they count as having room to spare.
constexpr float k_AtTheDisplaysRate = 0.95f;

// A refresh rate of zero or less leaves the threshold alone. With a threshold of 60, a display at
// 60 gives min(60, 57) = 57, and one at 120 gives min(60, 114) = 60.
float RaisingRate(const QualityState& state, float refreshRate) {
    const auto threshold = static_cast<float>(state.fpsThresholdQualityIncrease);
    return refreshRate > 0 ? std::min(threshold, refreshRate * k_AtTheDisplaysRate) : threshold;
}

} // namespace

QualitySettingsManager::QualitySettingsManager(FrameCalculator& frameCalculator)
    : m_CachedQualityStateData(UIStateManager::current().applicationStateData().qualityStateData),
      m_MaxQualityLevel(static_cast<int>(k_QualityLevels.size()) - 1) {
    m_Subscriptions += frameCalculator.fpsChanged.Subscribe([this](float average) { OnFrameRate(average); });
    m_Subscriptions += UIStateManager::applicationStateChanged.Subscribe([this](const ApplicationStateData& data) {
        const QualityState& state = data.qualityStateData;
        if (state == m_CachedQualityStateData)
            return;
        if (state.qualityLevel != m_CachedQualityStateData.qualityLevel)
            GetScene().System<RenderSettings>().SetQualityIndex(state.qualityLevel);
        m_CachedQualityStateData = state;
    });
}

void QualitySettingsManager::OnFrameRate(float average) {
    const auto now = static_cast<float>(GetScene().Time().unscaledNow);
    if (!m_CachedQualityStateData.isAutomatic ||
        now <= m_CachedQualityStateData.lastQualityChangeTimestamp + qualityChangeWaitInterval)
        return;
    if (static_cast<float>(m_CachedQualityStateData.fpsThresholdQualityDecrease) > average)
        ChangeLevel(-1, now);
    else if (RaisingRate(m_CachedQualityStateData, GetScene().System<ScreenFacts>().refreshRate) < average)
        ChangeLevel(+1, now);
    // The wait restarts after an evaluation even if the level stayed put: one made at 10.0 holds
    // off the next until the clock has passed 15.0.
    m_CachedQualityStateData.lastQualityChangeTimestamp = now;
}

void QualitySettingsManager::ChangeLevel(int delta, float now) {
    const int level = std::clamp(m_CachedQualityStateData.qualityLevel + delta, 0, m_MaxQualityLevel);
    // At either end of the range the clamp returns the present level, so nothing is dispatched.
    if (level == m_CachedQualityStateData.qualityLevel || Dispatcher::IsBusy())
        return;
    QualityState state = m_CachedQualityStateData;
    state.qualityLevel = level;
    state.lastQualityChangeTimestamp = now;
    Dispatcher::Dispatch(ActionTypes::SetQuality, state);
}

} // namespace Quarn
