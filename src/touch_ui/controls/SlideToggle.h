#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/UIConfig.h"
#include "touch_ui/controls/PropertyValue.h"
#include "touch_ui/tweens/TweenRunner.h"

namespace Quarn {

class Picture;

struct SlideToggleColors {
    Color handleOff = UIConfig::propertyBaseColor;
    Color handleOn = UIConfig::propertySelectedColor;
    Color backgroundOff = UIConfig::propertyTextInactiveColor;
    Color backgroundOn = UIConfig::propertyTextSelectedColor;
};

/// An on/off switch whose handle slides. The user taps it or drags the handle toward the other side.
class SlideToggle final : public WidgetPart, public IPropertyValueOf<bool> {
public:
    using Colors = SlideToggleColors;
    /// Screen pixels past which a drag switches.
    static constexpr float k_ToggleDragDistance = 20.0f;

    /// The object catches the pointer; its child "Handle" slides over the background, which is its child "Track"
    /// if it has one, else its own picture.
    explicit SlideToggle(Colors colors = {});

    bool IsOn() const { return m_IsOn; }
    /// Changes the look, not `onValueChanged`.
    void SetOn(bool on);
    bool IsInteractable() const { return m_IsInteractable; }
    void SetInteractable(bool interactable);

    bool value() const override { return m_IsOn; }
    void SetObjectValue(const std::any& value) override { SetOn(std::any_cast<bool>(value)); }
    Subscription AddListener(std::function<void()> callback) override;

    /// Raised by the user's taps and drags only.
    Event<bool> onValueChanged;

private:
    void OnStart() override;
    void OnPointerDown(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnPointerUp(const PointerEvent& event);
    void Toggle(bool on);
    void Refresh();

    bool m_IsOn = false;
    bool m_IsInteractable = true;
    Handle<Widget> m_InputCaptureRect;
    Handle<Picture> m_HandleImage;
    Handle<Picture> m_BackgroundAreaImage;
    Handle<Widget> m_HandleRectTransform;
    Colors m_Interactable;
    Colors m_Working;
    bool m_CanClick = false;
    bool m_CanDragSelect = false;
    Vec2 m_DragStartPointerPosition{};
    TweenRunner<ColorTween> m_ColorTweenRunner;
    TweenRunner<FloatTween> m_MoveHandleTweenRunner;
    float m_OnXPos = 0.0f;
    float m_OffXPos = 0.0f;
    float m_MoveStartXPos = 0.0f;
    Subscriptions m_Triggers;
};

} // namespace Quarn
