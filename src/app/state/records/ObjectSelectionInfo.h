#pragma once

#include "app/state/records/SharedList.h"
#include "core/Handle.h"

#include <string>

namespace Quarn {

class SceneObject;

/// One user's selection.
struct ObjectSelectionInfo {
    /// The objects under the pointer, nearest first.
    SharedList<Handle<SceneObject>> selectedObjects;
    int currentIndex = 0;
    /// The matchmaker id, or the user's own id outside a room.
    std::string userId;
    /// 0 for the default outline colour, else the palette index plus one.
    int colorId = 0;

    /// None when nothing is selected or the object is gone.
    SceneObject* CurrentSelectedObject() const {
        const auto index = static_cast<std::size_t>(currentIndex);
        return index < selectedObjects.size() ? selectedObjects[index].Get() : nullptr;
    }

    /// Here a missing list differs from an empty one.
    bool operator==(const ObjectSelectionInfo& other) const {
        return currentIndex == other.currentIndex && userId == other.userId && colorId == other.colorId &&
               selectedObjects.IsMissing() == other.selectedObjects.IsMissing() &&
               EnumerableExtension::SafeSequenceEquals(selectedObjects, other.selectedObjects);
    }
};

} // namespace Quarn
