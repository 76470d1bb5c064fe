/*
 * Compares AR records so that tiny float differences in a placement do not count as a change. The
 * whole record compares its placement part through that part's own operator, so the tolerance
 * holds there too.
 */
#include "app/state/records/UIARStateData.h"

#include <tuple>

namespace Quarn {

bool ARPlacementStateData::operator==(const ARPlacementStateData& other) const {
    const auto exact = [](const ARPlacementStateData& data) {
        return std::tie(data.modelFloor, data.firstSelectedPlane, data.secondSelectedPlane, data.arFloor,
                        data.firstARSelectedPlane, data.secondARSelectedPlane, data.placementRule, data.validTarget);
    };
    // Handles, rule and target flag must match exactly; only the vectors and the beam height have
    // a tolerance.
    return exact(*this) == exact(other) && NearlyEqual(modelPlacementLocation, other.modelPlacementLocation) &&
           NearlyEqual(arPlacementLocation, other.arPlacementLocation) &&
           NearlyEqual(arPlacementAlignment, other.arPlacementAlignment) && NearlyEqual(beamHeight, other.beamHeight);
}

bool UIARStateData::operator==(const UIARStateData& other) const {
    const auto compared = [](const UIARStateData& data) {
        return std::tie(data.arEnabled, data.instructionUIState, data.currentInstructionUI, data.instructionUIStep,
                        data.numProxyInstances, data.arToolStateData, data.placementStateData);
    };
    return compared(*this) == compared(other);
}

} // namespace Quarn
