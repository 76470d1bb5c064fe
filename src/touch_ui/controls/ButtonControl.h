#pragma once

#include "engine/widgets/Sprite.h"
#include "engine/widgets/WidgetPart.h"
#include "touch_ui/tweens/TweenRunner.h"

namespace Quarn {

class Control;
class Label;
class Picture;
class Visual;

enum class ButtonTransition { ChangeColor = 0, SwapSprite = 1 };

struct ButtonControlSettings {
    bool isToggle = true;
    ButtonTransition transitionType = ButtonTransition::ChangeColor;
    /// Shows the state by its colour or sprite; the picture on the object when none is named.
    std::string targetImage;
    /// Usually the caption or the icon, whose colour shows the state.
    std::string descriptorGraphic;
    Sprite toggleOnSprite;
    Sprite toggleOffSprite;
    /// Gives the object a selectable `Control`, for keyboard focus, if it has none.
    bool addSelectableComponent = false;
};

/// A push or toggle button. A tap never changes `IsOn` by itself: the owner hears `onControlTap` and sets it.
class ButtonControl final : public WidgetPart {
public:
    using TransitionType = ButtonTransition;
    using Settings = ButtonControlSettings;

    /// Named parts are found among the descendants; the text is the first label below the object.
    explicit ButtonControl(Settings settings = {});

    bool IsOn() const { return m_On; }
    void SetOn(bool on);
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool IsToggle() const { return m_Settings.isToggle; }

    /// "" without a label.
    std::string Text() const;
    void SetText(std::string text);
    Picture* TargetImage() const { return m_TargetImage.Get(); }
    Picture* IconImage() const { return m_IconImage.Get(); }

    Event<const PointerEvent&> onControlDown;
    Event<const PointerEvent&> onControlTap;
    Event<const PointerEvent&> onControlUp;

private:
    void Refresh();
    void TweenFace(Color to);

    Settings m_Settings;
    Handle<Picture> m_TargetImage;
    Handle<Visual> m_DescriptorGraphic;
    Handle<Label> m_Text;
    Handle<Picture> m_IconImage;
    bool m_Interactable = true;
    Handle<Control> m_Selectable;
    bool m_On = false;
    TweenRunner<ColorTween> m_TweenRunner;
    Subscriptions m_Triggers;
};

} // namespace Quarn
