#pragma once

#include "touch_ui/popups/BasePopup.h"
#include "touch_ui/popups/PopUpData.h"

#include <cstdint>

namespace Quarn {

class Button;
class Picture;

/// A title, a body and one or two buttons over a scrim. It stays up until a button is pressed.
class ModalPopup final : public BasePopup {
public:
    /// The container's first two labels are the title and the body; the scrim is the picture on this object.
    ModalPopup(Widget& container, Button& negativeButton, Button& positiveButton);

    ModalPopupData DefaultData() const;
    void Display(ModalPopupData data);

    std::function<void()> positiveAction = [] {};
    std::function<void()> negativeAction = [] {};

private:
    void OnPositiveClick();
    void OnNegativeClick();
    void Close(const std::function<void()>& action);

    Handle<Button> m_NegativeButton;
    Handle<Button> m_PositiveButton;
    Handle<Label> m_Title;
    Handle<Label> m_Body;
    Handle<Label> m_PositiveText;
    Handle<Label> m_NegativeText;
    Handle<Picture> m_BackgroundImage;
    float m_FadeDuration = 0.0f;
    /// Counts displays, so that a button whose action shows another pop-up leaves that one up.
    uint64_t m_Displays = 0;
    Subscriptions m_Clicks;
};

} // namespace Quarn
