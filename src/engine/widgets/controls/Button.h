#pragma once

#include "core/Color.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/controls/Control.h"

namespace Quarn {

class Label;

/// The colours of a button's face, and of its caption and icon.
struct ButtonColors {
    Color face;
    Color content;
};

/// A control that is clicked. It can also be shown as on, for the tool or tab that is current; a click never changes
/// that by itself.
class Button final : public Control {
public:
    Button();

    bool IsOn() const { return m_On; }
    void SetOn(bool on);
    /// Gives the button its two looks and shows the current one. A button without them leaves its colours alone.
    void SetColors(ButtonColors off, ButtonColors on);

    /// The children named "Caption" and "Icon", if there are any.
    Label* Caption() const;
    Picture* Icon() const;
    void SetText(std::string text);
    void SetSprite(Sprite sprite);

    Event<> clicked;
    /// The input's time of the last click that `clicked` told of (see `PointerEvent::time`).
    double ClickTime() const { return m_ClickTime; }

private:
    void ShowColors();

    bool m_On = false;
    double m_ClickTime = 0;
    std::optional<std::pair<ButtonColors, ButtonColors>> m_Colors;
};

} // namespace Quarn
