#include "touch_ui/popups/BasePopup.h"

#include "core/Math.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetGroup.h"

#include <algorithm>

namespace Quarn {

BasePopup::BasePopup(Widget& container)
    : m_Container(&container),
      m_TextField(container.Owner().FindInChildren<Label>(Inactive::Include)),
      m_PopUpRect(&container),
      m_CanvasGroup(&container.Owner().FindOrAdd<WidgetGroup>()) {
    HideImmediate();
}

void BasePopup::OnEnable() {
    m_CanvasGroup->alpha = 0.0f;
    m_WorldSpaceScreenRect = ScreenRect();
}

Rect BasePopup::ScreenRect() const {
    const Canvas* canvas = m_PopUpRect->RootCanvas();
    if (!canvas)
        return {};
    // A screen canvas covers the screen, and there screen points are world x and y.
    return canvas->GetWidget().ScreenRect();
}

bool BasePopup::IsShowing() const {
    return m_Container->Owner().IsActiveSelf();
}

void BasePopup::StartAnimation(Routine routine) {
    RestartRoutine(m_Animation, std::move(routine));
}

void BasePopup::StopAnimation() {
    m_Animation.Stop();
    m_Animation = {};
}

void BasePopup::HideImmediate() {
    StopAnimation();
    m_Container->Owner().SetActive(false);
}

Routine BasePopup::FadeAnimation(WidgetGroup& group, float from, float to, float duration) {
    Handle<WidgetGroup> fading(&group);
    float elapsed = 0.0f;
    co_await NextFrame{};
    while (fading) {
        elapsed += Time().delta;
        // A fade of no length ends at once; dividing would give NaN while time stands still.
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        fading->alpha = Lerp(from, to, t);
        if (elapsed >= duration)
            break;
        co_await NextFrame{};
    }
}

Routine BasePopup::AnimationIn(float duration) {
    m_Container->Owner().SetActive(true);
    m_CanvasGroup->interactable = false;
    m_CanvasGroup->alpha = 0.0f;
    // The new text is laid out by the end of this frame.
    co_await NextFrame{};
    OnAnimationInAfterLayout();
    co_await FadeAnimation(*m_CanvasGroup, 0.0f, 1.0f, duration);
    m_CanvasGroup->interactable = true;
}

Routine BasePopup::AnimationOut(float duration) {
    m_CanvasGroup->interactable = false;
    co_await FadeAnimation(*m_CanvasGroup, 1.0f, 0.0f, duration);
    HideImmediate();
}

Routine BasePopup::AnimationInOut(float displayDuration, float fadeDuration) {
    co_await AnimationIn(fadeDuration);
    co_await Seconds{displayDuration};
    co_await AnimationOut(fadeDuration);
}

} // namespace Quarn
