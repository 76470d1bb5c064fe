#pragma once

#include "app/state/records/CameraTransformInfo.h"
#include "app/state/records/FilterItemInfo.h"
#include "app/state/records/ObjectSelectionInfo.h"
#include "app/state/records/ProjectListData.h"
#include "core/Geometry.h"
#include "services/projectserver/RuntimeProject.h"

#include <optional>

namespace Quarn {

class SpatialSelector;
class Texture;

/// The project record.
struct UIProjectStateData {
    /// The empty project while none is open.
    RuntimeProjectPtr activeProject = RuntimeProject::Empty();
    /// Not compared.
    std::shared_ptr<Texture> activeProjectThumbnail;
    ProjectListSortData projectSortData;
    /// Of the whole model, in the space of the model root.
    Bounds rootBounds;
    /// The metadata groups that the filter dialog offers.
    SharedList<std::string> filterGroupList;
    HighlightFilterInfo highlightFilter;
    /// The values of the group that the dialog shows.
    SharedList<FilterItemInfo> filterItemInfos;
    std::string filterSearchString;
    std::string bimSearchString;
    FilterItemInfo lastChangedFilterItem;
    ObjectSelectionInfo objectSelectionInfo;
    /// Either may be none. They find nothing while no project is open.
    std::shared_ptr<SpatialSelector> objectPicker;
    std::shared_ptr<SpatialSelector> teleportPicker;
    /// Set only in the record that announces a teleport.
    std::optional<Vec3> teleportTarget;
    /// The pose that the camera should go to.
    CameraTransformInfo cameraTransformInfo;

    bool HasOpenProject() const { return activeProject != RuntimeProject::Empty(); }

    bool operator==(const UIProjectStateData& other) const;
};

} // namespace Quarn
