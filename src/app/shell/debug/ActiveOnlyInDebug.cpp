/*
 * Switches a list of objects on and off with one debug option, skipping those that no longer
 * exist.
 */
#include "app/shell/debug/ActiveOnlyInDebug.h"

#include "app/state/UIStateManager.h"

namespace Quarn {

ActiveOnlyInDebug::ActiveOnlyInDebug(std::vector<Handle<SceneObject>> objects) : m_Objects(std::move(objects)) {
    m_Debug = UIStateManager::debugStateChanged.Subscribe(
        [this](const UIDebugStateData& debug) { Show(debug.debugOptionsData.ARAxisTrackingEnabled); });
    // Applies the present option at once, as the objects would otherwise keep their own state
    // until the next debug change. m_IsTracking is still empty, so this call is never skipped.
    Show(UIStateManager::current().debugStateData().debugOptionsData.ARAxisTrackingEnabled);
}

void ActiveOnlyInDebug::Show(bool isTracking) {
    if (m_IsTracking == isTracking)
        return;
    m_IsTracking = isTracking;
    for (Handle<SceneObject>& object : m_Objects) {
        if (object)
            object->SetActive(isTracking);
    }
}

} // namespace Quarn
