/*
 * Copies the tracked object's placement relative to its parent, so the two coincide in the world
 * only under matching parents; once the object is gone, the last copy stays.
 */
#include "annotations/scene/TrackSceneObject.h"

#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

namespace Quarn {

TrackSceneObject::TrackSceneObject(SceneObject* tracked) {
    if (tracked)
        m_Tracked = *tracked;
    else
        Log::Warning("Missing object to track in TrackSceneObject");
}

void TrackSceneObject::OnLateUpdate() {
    if (const SceneObject* tracked = m_Tracked.Get())
        Owner().SetLocal(tracked->Local());
}

} // namespace Quarn
