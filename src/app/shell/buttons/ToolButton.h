#pragma once

#include "engine/widgets/controls/Button.h"

namespace Quarn {

/// A bar's button, with a long press and a selected look. `Ui::BarButton` makes one.
class ToolButton final : public WidgetPart {
public:
    ToolButton();

    Button& button() const { return *m_Button; }
    /// The picture that shows the selected look.
    Picture& buttonRound() const { return *m_Button->Face(); }
    Picture& buttonIcon() const { return *m_Button->Icon(); }

    bool selected() const { return m_Button->IsOn(); }
    void SetSelected(bool selected) { m_Button->SetOn(selected); }
    void SetInteractable(bool interactable) { m_Button->SetInteractable(interactable); }
    /// Takes a name from the icon font.
    void SetIcon(std::string icon) { m_Button->SetSprite(Sprite::Icon(std::move(icon))); }

    /// Not raised by the release that ends a long press.
    Event<> buttonClicked;
    /// While nobody listens to this, a long press is just a slow click.
    Event<> buttonLongPressed;

private:
    void OnHeld();

    Handle<Button> m_Button;
    bool m_LongPressed = false;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
