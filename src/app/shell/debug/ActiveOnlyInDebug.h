#pragma once

#include "engine/scene/SceneObject.h"

namespace Quarn {

/// Shows objects only while the debug option for tracking the AR axes is on.
class ActiveOnlyInDebug final : public Component {
public:
    explicit ActiveOnlyInDebug(std::vector<Handle<SceneObject>> objects);

private:
    void Show(bool isTracking);

    std::vector<Handle<SceneObject>> m_Objects;
    std::optional<bool> m_IsTracking;
    Subscription m_Debug;
};

} // namespace Quarn
