/*
 * Declares the bar component, which remembers the last state it applied so that it can tell a real
 * change from a repeated record.
 */
#pragma once

#include "app/state/records/NavigationState.h"
#include "app/state/records/UIARStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class ToolButton;
class Widget;
struct UIStateData;

/// The bar of the steps in the room: back, OK, cancel and scale.
class ARInstructionSideBarController final : public Component {
public:
    struct Buttons {
        Handle<ToolButton> back;
        Handle<ToolButton> ok;
        Handle<ToolButton> cancel;
        Handle<ToolButton> scale;
        Handle<Widget> scaleRadial;
    };

    explicit ARInstructionSideBarController(Buttons buttons);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateChanged(const UIStateData& state);
    void OnARStateChanged(const UIARStateData& ar);
    void ValidateOk();

    Buttons m_Buttons;
    bool m_ToolbarsEnabled = false;
    // Empty until the first state arrives, so that state is taken as a mode change.
    std::optional<NavigationMode> m_CurrentNavigationMode;
    // The flags last written to the buttons; empty means they must be written again.
    std::optional<ARToolStateData> m_CachedARToolStateData;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
