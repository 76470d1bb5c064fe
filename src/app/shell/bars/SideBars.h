#pragma once

#include "app/state/records/ExternalToolStateData.h"
#include "app/state/records/ToolState.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class ShellLayout;
class SpatialSelector;
class ToolButton;
struct UIStateData;

/// The right bar: orbit (with its pan and zoom variants), look around, select, sun study and measure.
class RightSideBarController final : public Component {
public:
    struct Buttons {
        Handle<ToolButton> orbit;
        Handle<ToolButton> lookAround;
        Handle<ToolButton> select;
        Handle<ToolButton> sunStudy;
        Handle<ToolButton> measure;
    };

    /// `objectSelector` is the picker of the select and measure tools.
    RightSideBarController(Buttons buttons, std::shared_ptr<SpatialSelector> objectSelector);

private:
    void OnStateChanged(const UIStateData& state);
    void OnSelect();
    void OnLookAround();
    void OnOrbit();
    void OnOrbitHeld();
    void OnSunStudy();
    void OnMeasure();

    Buttons m_Buttons;
    std::shared_ptr<SpatialSelector> m_ObjectSelector;
    ToolType m_CurrentOrbitButtonType = ToolType::None;
    std::optional<bool> m_ToolbarsEnabled;
    std::optional<ToolState> m_CachedToolState;
    std::optional<MeasureToolStateData> m_CachedMeasureToolStateData;
    Subscriptions m_Subscriptions;
};

/// The left bar: its filter, scene options and sun study buttons can be used while the toolbars are and while the
/// store's option tools allow each of them. The buttons are looked up in their slots, which other features fill later.
class LeftSideBarController final : public Component {
public:
    explicit LeftSideBarController(ShellLayout& shell);

private:
    void OnStateChanged(const UIStateData& state);

    Handle<ShellLayout> m_Shell;
    Subscriptions m_Subscriptions;
};

/// The choices of the orbit picker that a long press on the orbit button opens; navigation gives them their meaning.
struct OrbitChoices {
    Handle<ToolButton> orbit;
    Handle<ToolButton> pan;
    Handle<ToolButton> zoom;
};

/// Puts the bars' buttons into the shell. The navigation controllers take the top bar's buttons from the layout.
OrbitChoices BuildSideBars(ShellLayout& shell, std::shared_ptr<SpatialSelector> objectSelector);

} // namespace Quarn
