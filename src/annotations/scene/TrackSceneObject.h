#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

/// Copies another object's local position, rotation and scale onto its own object every frame.
class TrackSceneObject final : public Component {
public:
    /// None logs once and tracks nothing.
    explicit TrackSceneObject(SceneObject* tracked);

private:
    void OnLateUpdate() override;

    Handle<SceneObject> m_Tracked;
};

} // namespace Quarn
