#pragma once

namespace Quarn {

struct QualityState {
    /// Automatic quality steps down below the one frame rate, and up above the other.
    int fpsThresholdQualityDecrease = 15;
    int fpsThresholdQualityIncrease = 60;
    /// The store starts it at the renderer's level.
    int qualityLevel = 0;
    bool isAutomatic = true;
    /// In seconds since the start; negative before the first change.
    float lastQualityChangeTimestamp = -1;

    bool operator==(const QualityState&) const = default;
};

/// The application record.
struct ApplicationStateData {
    QualityState qualityStateData;

    bool operator==(const ApplicationStateData&) const = default;
};

} // namespace Quarn
