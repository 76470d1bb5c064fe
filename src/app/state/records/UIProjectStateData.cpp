/*
 * Compares project records, with a tolerance for the teleport target alone; the thumbnail is left
 * out.
 */
#include "app/state/records/UIProjectStateData.h"

#include <tuple>

namespace Quarn {

bool UIProjectStateData::operator==(const UIProjectStateData& other) const {
    const auto compared = [](const UIProjectStateData& data) {
        return std::tie(data.activeProject, data.projectSortData, data.rootBounds, data.filterGroupList,
                        data.highlightFilter, data.filterItemInfos, data.filterSearchString, data.bimSearchString,
                        data.lastChangedFilterItem, data.objectSelectionInfo, data.objectPicker, data.teleportPicker,
                        data.cameraTransformInfo);
    };
    // NearlyEqual needs two values. Otherwise at least one target is empty, and the optionals are
    // equal only when both are.
    const bool sameTarget = teleportTarget && other.teleportTarget ? NearlyEqual(*teleportTarget, *other.teleportTarget)
                                                                   : teleportTarget == other.teleportTarget;
    return sameTarget && compared(*this) == compared(other);
}

} // namespace Quarn
