#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace Quarn {

class ToolButton;
struct UIStateData;

/// The fan of navigation modes in the top bar.
class NavigationModeUIController final : public Component {
public:
    struct Controls {
        Handle<ToolButton> navigationButton;
        Handle<ToolButton> orbitButton;
        Handle<ToolButton> walkButton;
        Handle<ToolButton> arButton;
        Handle<ToolButton> vrButton;
        /// The mode buttons go under the second on a phone, and otherwise under the first.
        Handle<SceneObject> radialLayoutParent;
        Handle<SceneObject> linearLayoutParent;
    };

    /// Asked when the VR button is pressed. Without a runtime the user is told, and VR is then tried all the same.
    std::function<bool()> hasXRRuntime;

    explicit NavigationModeUIController(Controls controls);

private:
    void OnVRButtonClicked();
    void Refresh();
    void Arrange(const UIStateData& state);

    Controls m_Controls;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
