/*
 * Groups frame rates and streaming counts with the debug switches. Equality of the whole record
 * goes through its two parts, so the tolerance that the options allow for their weights applies
 * there as well.
 */
#pragma once

#include "core/Math.h"
#include "streaming/nodes/indicator/StreamCountData.h"

namespace Quarn {

struct StatsInfoData {
    int fpsMax = 0;
    int fpsAvg = 0;
    int fpsMin = 0;
    StreamCountData assetsCountData;
    StreamCountData instancesCountData;
    StreamCountData sceneObjectsCountData;

    bool operator==(const StatsInfoData&) const = default;
};

struct DebugOptionsData {
    bool gesturesTrackingEnabled = false;
    bool ARAxisTrackingEnabled = false;
    /// How much angle, distance and size count when streaming chooses what to load first.
    Vec3 spatialPriorityWeights{1};
    bool useDebugBoundingBoxMaterials = false;
    bool useCulling = true;
    bool useStaticBatching = false;

    // Written out so that the weights are compared with NearlyEqual. A new member must be added
    // here by hand, or a change to it alone leaves two records equal.
    bool operator==(const DebugOptionsData& other) const {
        return gesturesTrackingEnabled == other.gesturesTrackingEnabled &&
               ARAxisTrackingEnabled == other.ARAxisTrackingEnabled &&
               NearlyEqual(spatialPriorityWeights, other.spatialPriorityWeights) &&
               useDebugBoundingBoxMaterials == other.useDebugBoundingBoxMaterials && useCulling == other.useCulling &&
               useStaticBatching == other.useStaticBatching;
    }
};

/// The debug record.
struct UIDebugStateData {
    StatsInfoData statsInfoData;
    DebugOptionsData debugOptionsData;

    bool operator==(const UIDebugStateData&) const = default;
};

} // namespace Quarn
