/*
 * Turns pointer events on a widget into button events and keeps the button's colours or sprites in
 * step with its state. The constructor looks up the parts, registers the triggers and paints the
 * first state; later changes come in through the setters. A toggle's face follows `m_On` through
 * `Refresh`, while a plain button's face is tweened on press and release. A tap raises an event
 * but doesn't change `m_On`, so the owner has to call `SetOn`.
 */
#include "touch_ui/controls/ButtonControl.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/controls/Control.h"
#include "touch_ui/UIConfig.h"
#include "touch_ui/controls/Utilities.h"

namespace Quarn {
namespace {

// An empty name means the widget's own object, any other name a widget found by it. The result is
// null if there is no such widget or it has no `T`, so callers have to check.
template <class T>
T* Part(const Widget& widget, const std::string& name) {
    if (name.empty())
        return widget.Owner().Find<T>();
    const Widget* found = widget.Find(name);
    return found ? found->Owner().Find<T>() : nullptr;
}

} // namespace

// The lookups read `m_Settings` because `settings` has been moved from, so that member must be
// declared before them. An empty graphic name gives null instead of the owner's own visual;
// otherwise the caption's colour would be painted over the ground.
ButtonControl::ButtonControl(Settings settings)
    : m_Settings(std::move(settings)),
      m_TargetImage(Part<Picture>(GetWidget(), m_Settings.targetImage)),
      m_DescriptorGraphic(
          m_Settings.descriptorGraphic.empty() ? nullptr : Part<Visual>(GetWidget(), m_Settings.descriptorGraphic)),
      m_Text(Owner().FindInChildren<Label>(Inactive::Include)),
      m_IconImage(Part<Picture>(GetWidget(), "Icon")),
      m_Selectable(Owner().Find<Control>()) {
    // A control that is already there is kept with its own feedback. An added one has feedback
    // off, as this class does the colouring.
    if (!m_Selectable && m_Settings.addSelectableComponent) {
        Control& selectable = Owner().Add<Control>();
        selectable.SetFeedback(false);
        m_Selectable = &selectable;
    }
    m_TweenRunner.Init(*this);
    using namespace EventTriggerUtility;
    SceneObject& object = Owner();
    m_Triggers += CreateEventTrigger(
        object,
        [this](const PointerEvent& event) {
            if (!m_Interactable || !event.IsPrimary())
                return;
            // Toggles are left out because their colour shows the on state.
            if (!m_Settings.isToggle && m_Settings.transitionType == TransitionType::ChangeColor)
                TweenFace(UIConfig::propertyPressedColor);
            onControlDown.Raise(event);
        },
        PointerAction::Down);
    m_Triggers += CreateEventTrigger(
        object,
        [this](const PointerEvent& event) {
            if (!m_Interactable || !event.IsPrimary())
                return;
            if (!m_Settings.isToggle && m_Settings.transitionType == TransitionType::ChangeColor)
                TweenFace(UIConfig::propertyBaseColor);
            onControlUp.Raise(event);
        },
        PointerAction::Up);
    m_Triggers += CreateEventTrigger(
        object,
        [this](const PointerEvent& event) {
            if (m_Interactable && event.IsPrimary())
                onControlTap.Raise(event);
        },
        PointerAction::Click);
    Refresh();
}

void ButtonControl::SetOn(bool on) {
    m_On = on;
    Refresh();
}

void ButtonControl::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    GetWidget().SetDimmed(!interactable);
    if (m_Selectable)
        m_Selectable->SetInteractable(interactable);
}

std::string ButtonControl::Text() const {
    return m_Text ? m_Text->Text() : std::string();
}

void ButtonControl::SetText(std::string text) {
    if (m_Text)
        m_Text->SetText(std::move(text));
}

// A plain button's ground is left alone here, but its caption is still coloured.
void ButtonControl::Refresh() {
    if (m_Settings.isToggle && m_TargetImage) {
        if (m_Settings.transitionType == TransitionType::ChangeColor)
            m_TargetImage->SetColor(m_On ? UIConfig::propertySelectedColor : UIConfig::propertyBaseColor);
        else
            m_TargetImage->SetSprite(m_On ? m_Settings.toggleOnSprite : m_Settings.toggleOffSprite);
    }
    if (m_DescriptorGraphic)
        m_DescriptorGraphic->SetColor(m_On ? UIConfig::propertyTextSelectedColor : UIConfig::propertyTextBaseColor);
}

void ButtonControl::TweenFace(Color to) {
    if (!m_TargetImage)
        return;
    ColorTween tween;
    // Starting from the present colour lets a quick release turn back from wherever the press
    // tween had got to, without a jump.
    tween.startValue = m_TargetImage->GetColor();
    tween.targetValue = to;
    tween.tweenMode = ColorTweenMode::RGB;
    tween.SetDuration(UIConfig::propertyColorTransitionTime);
    // Lets the tween run on while game time is slowed or paused.
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([image = m_TargetImage](const Color& color) {
        if (image)
            image->SetColor(color);
    });
    m_TweenRunner.StartTween(std::move(tween), EaseType::EaseInCubic);
}

} // namespace Quarn
