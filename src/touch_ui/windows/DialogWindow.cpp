/*
 * Opens and closes a window by fading its group's alpha and switching its canvas. `Open` and
 * `Close` raise their event on a real change, record the new state in `m_Open`, and then either
 * start a fade or apply the end state directly. Both kinds of change go through one tween runner,
 * so a later call replaces the fade of an earlier one.
 */
#include "touch_ui/windows/DialogWindow.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/controls/ScrollView.h"
#include "platform/Log.h"
#include "touch_ui/UIConfig.h"

namespace Quarn {

FadingWindow::FadingWindow()
    : m_Canvas(&Owner().FindOrAdd<Canvas>()), m_CanvasGroup(&Owner().FindOrAdd<WidgetGroup>()) {
    // Set here and not in the initialiser list, because `m_Open` is declared before `m_Canvas` and
    // would be initialised first. A window whose canvas starts enabled counts as open.
    m_Open = m_Canvas->IsEnabled();
    m_TweenRunner.Init(*this);
}

void FadingWindow::SetVisible(bool visible) {
    m_Canvas->SetEnabled(visible);
    m_CanvasGroup->alpha = visible ? 1.0f : 0.0f;
}

void FadingWindow::SetInteractable(bool interactable) {
    // Warns but still applies the setting. `Open` therefore sets `m_Open` before it comes here.
    if (interactable && !m_Open)
        Log::Warning("You are setting a window to be interactable but it is not visible. ({})", Owner().Name());
    OnInteractable(interactable);
    m_CanvasGroup->interactable = interactable;
    m_CanvasGroup->blocksPointer = interactable;
}

void FadingWindow::Open(bool instant, bool setInteractable) {
    // Listeners run before `m_Open` changes, so one that asks `open()` still gets the old answer.
    if (!m_Open)
        m_DialogOpen.Raise();
    m_Open = true;
    if (!instant) {
        SetInteractable(setInteractable);
        // Seen from the start, so that the window fades in rather than appearing when the fade is over.
        if (!m_Canvas->IsEnabled()) {
            m_CanvasGroup->alpha = 0.0f;
            m_Canvas->SetEnabled(true);
        }
        Fade(1.0f, true);
    } else {
        // An instant step replaces a fade that is running, which would otherwise undo it.
        m_TweenRunner.StopTween();
        SetInteractable(true);
        SetVisible(true);
    }
}

void FadingWindow::Close(bool instant) {
    if (m_Open)
        m_DialogClose.Raise();
    m_Open = false;
    SetInteractable(false);
    if (!instant) {
        Fade(0.0f, false);
    } else {
        m_TweenRunner.StopTween();
        SetVisible(false);
    }
}

void FadingWindow::Fade(float to, bool opening) {
    FloatTween tween;
    // Starts from the present alpha, so a fade reversed halfway, at 0.4 say, goes on from 0.4
    // without a jump.
    tween.startValue = m_CanvasGroup->alpha;
    tween.targetValue = to;
    tween.SetDuration(UIConfig::dialogFadeTime);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([group = m_CanvasGroup](float alpha) {
        if (group)
            group->alpha = alpha;
    });
    // The canvas is switched off here, once a closing window has faded out. The runner may report
    // completion twice, which does no harm as both calls just set the same state again.
    tween.AddOnCompleteCallback([this, opening] {
        SetInteractable(opening);
        SetVisible(opening);
    });
    m_TweenRunner.StartTween(std::move(tween), EaseType::EaseInCubic);
}

// Looked up once, so the scroll view has to be on the object before this part is added.
DialogWindow::DialogWindow() : m_ScrollRect(Owner().Find<ScrollView>()) {}

void DialogWindow::OnInteractable(bool interactable) {
    if (m_ScrollRect)
        m_ScrollRect->SetEnabled(interactable);
}

} // namespace Quarn
