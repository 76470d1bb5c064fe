#pragma once

#include "app/state/records/DialogTypes.h"
#include "app/state/records/ToolState.h"
#include "engine/widgets/WidgetPart.h"

#include <string>
#include <vector>

namespace Quarn {

class Button;
struct UIStateData;

struct ToolImage {
    ToolType toolType = ToolType::None;
    std::string icon;
};

/// Makes the `Button` beside it stand for a family of tools: a click toggles the first of them, a long press toggles
/// their dialog, and the icon is that of whichever is active.
class DialogToggleButton final : public WidgetPart {
public:
    DialogToggleButton(DialogType dialogType, std::vector<ToolImage> toolImages);

private:
    void OnClick();
    void OnLongPress();
    void OnStateChanged(const UIStateData& state);
    bool IsDialogActive(const UIStateData& state) const;

    DialogType m_DialogType;
    std::vector<ToolImage> m_ToolImages;
    Handle<Button> m_Button;
    bool m_Held = false;
    std::string m_ShownIcon;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
