#pragma once

#include "app/state/records/ApplicationStateData.h"
#include "engine/scene/Component.h"

namespace Quarn {

class FrameCalculator;

/// Steps the renderer's quality down when frames are slow and up when there is room, at most once every five seconds,
/// unless the user has fixed a level; and applies the level that the store's application record holds. Frames that
/// keep up with a display whose rate is below the raising threshold have room too.
class QualitySettingsManager final : public Component {
public:
    static constexpr double qualityChangeWaitInterval = 5.0;

    explicit QualitySettingsManager(FrameCalculator& frameCalculator);

private:
    void OnFrameRate(float average);
    void ChangeLevel(int delta, float now);

    QualityState m_CachedQualityStateData;
    int m_MaxQualityLevel;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
