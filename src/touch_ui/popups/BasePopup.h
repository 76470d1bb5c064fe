#pragma once

#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "touch_ui/UIConfig.h"

namespace Quarn {

class Label;
class Widget;
class WidgetGroup;

/// Shows and hides a container by fading its group. One fade or display runs at a time: a new one cuts it short.
///
/// The component sits on an object that stays active; the container below it is switched on and off.
class BasePopup : public Component {
public:
    /// The container holds a `WidgetGroup` and at least one label, the first of which is the main text.
    explicit BasePopup(Widget& container);

    void HideImmediate();
    void StopAnimation();
    bool IsShowing() const;

    float m_DefaultDisplayDuration = 4.0f;
    float m_DefaultFadeDuration = UIConfig::dialogFadeTime;

protected:
    virtual void OnAnimationInAfterLayout() {}

    void StartAnimation(Routine routine);
    Routine AnimationIn(float duration);
    Routine AnimationOut(float duration);
    Routine AnimationInOut(float displayDuration, float fadeDuration);
    Routine FadeAnimation(WidgetGroup& group, float from, float to, float duration);
    /// The screen in the world units of the container's plane.
    Rect ScreenRect() const;

    void OnEnable() override;

    Handle<Widget> m_Container;
    Handle<Label> m_TextField;
    Handle<Widget> m_PopUpRect;
    Rect m_WorldSpaceScreenRect{};
    RoutineHandle m_Animation;
    Handle<WidgetGroup> m_CanvasGroup;
};

} // namespace Quarn
