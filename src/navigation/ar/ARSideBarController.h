#pragma once

#include "app/state/records/DialogTypes.h"
#include "app/state/records/ExternalToolStateData.h"
#include "app/state/records/ToolState.h"
#include "app/state/records/UIARStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class SpatialSelector;
class ToolButton;
class Widget;
struct UIStateData;

/// Calls `handler` unless help mode explains the button instead.
std::function<void()> HelpedClick(HelpModeEntryID entry, std::function<void()> handler);
/// Runs `call` on the store's running placement flow; nothing while there is none.
void OnRunningFlow(const std::function<void(IInstructionUI&)>& call);
/// Lets the OK button be pressed exactly while the toolbars are enabled and the running flow's check passes; leaves it
/// alone while no flow has a check.
void ValidateOkButton(ToolButton* ok, bool toolbarsEnabled);
/// Puts the scale dial level with the button that opens it.
void MoveDialTo(Widget* dial, const ToolButton* button);

/// The AR bar once the model is placed: back, scale, select, target and measure.
class ARSideBarController final : public Component {
public:
    struct Buttons {
        Handle<ToolButton> back;
        Handle<ToolButton> scale;
        Handle<ToolButton> select;
        Handle<ToolButton> target;
        Handle<ToolButton> measureTool;
        Handle<Widget> scaleRadial;
    };

    explicit ARSideBarController(Buttons buttons);

private:
    void OnStart() override;
    void OnStateChanged(const UIStateData& state);
    void OnARStateChanged(const UIARStateData& ar);
    void OnScale();
    void OnSelect();
    void OnMeasure();

    Buttons m_Buttons;
    std::shared_ptr<SpatialSelector> m_ObjectSelector;
    std::optional<bool> m_ToolbarsEnabled;
    std::optional<ToolState> m_CurrentToolState;
    std::optional<ARToolStateData> m_CachedARToolStateData;
    std::optional<MeasureToolStateData> m_CachedMeasureToolStateData;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
