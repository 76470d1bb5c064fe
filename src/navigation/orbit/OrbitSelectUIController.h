#pragma once

#include "app/state/records/ToolState.h"
#include "engine/scene/Component.h"

namespace Quarn {

class ToolButton;
struct UIStateData;

/// The picker of the orbit, pan and zoom tools that a long press on the orbit button opens.
class OrbitSelectUIController final : public Component {
public:
    struct Controls {
        Handle<ToolButton> orbitButton;
        Handle<ToolButton> panButton;
        Handle<ToolButton> zoomButton;
    };

    /// @param closeOnSelect whether choosing a tool closes the picker
    explicit OrbitSelectUIController(Controls controls = {}, bool closeOnSelect = true);

    /// Orbits about the point under the pointer.
    void OnOrbitButtonClicked() const { Select(ToolType::OrbitTool, OrbitType::OrbitAtPoint); }
    void OnPanButtonClicked() const { Select(ToolType::PanTool, m_ToolState.orbitType); }
    void OnZoomButtonClicked() const { Select(ToolType::ZoomTool, m_ToolState.orbitType); }

private:
    void Select(ToolType tool, OrbitType orbitType) const;

    Controls m_Controls;
    bool m_CloseOnSelect;
    /// The store's, as last announced.
    ToolState m_ToolState;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
