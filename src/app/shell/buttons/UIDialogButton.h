#pragma once

#include "app/state/records/DialogTypes.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class Button;

enum class DialogLevel { Main, Sub };

/// Makes the `Button` beside it toggle a dialog, and shows it as on while that dialog is open.
class UIDialogButton final : public WidgetPart {
public:
    explicit UIDialogButton(DialogType dialogType, DialogLevel level = DialogLevel::Main);

    /// From now on, opening the dialog moves its window's pivot onto the button.
    void MoveDialogToButton(Widget& window) { m_Dialog = window; }

    /// While this answers false, a click closes whatever dialog is open and opens nothing.
    std::function<bool()> openDialogCondition = [] { return true; };

private:
    void OnClick();

    DialogType m_DialogType;
    bool m_IsSubDialog;
    Handle<Button> m_Button;
    Handle<Widget> m_Dialog;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
