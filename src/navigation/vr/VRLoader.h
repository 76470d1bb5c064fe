#pragma once

#include "app/state/records/NavigationState.h"
#include "engine/scene/Component.h"

namespace Quarn {

/// Starts virtual reality from a scene of its own, without the navigation fan: it loads the VR scene and tells the
/// store that VR is on, with every kind of navigation allowed.
class VRLoader final : public Component {
public:
    VRLoader();

private:
    void OnStart() override;
    Routine Load();

    NavigationState m_Navigation;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
