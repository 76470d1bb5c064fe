/*
 * Switches tabs by moving the container until the chosen window is in view. `SetActiveTab` opens
 * the new window, and `Slide` moves the container while `Finish` closes the other windows at the
 * end, either directly or as the callbacks of a tween. The windows being left stay visible until
 * then, so they can be seen sliding out.
 */
#include "touch_ui/windows/UITabManager.h"

#include "platform/Log.h"
#include "touch_ui/windows/DialogWindow.h"

namespace Quarn {

UITabManager::UITabManager(Widget& dialogContainer, std::vector<DialogWindow*> nestedDialogs)
    : m_DialogContainer(&dialogContainer) {
    for (DialogWindow* dialog : nestedDialogs)
        m_NestedDialogs.emplace_back(dialog);
    m_MoveWindowTweenRunner.Init(*this);
}

void UITabManager::SetActiveTab(int tabIndex, bool instant) {
    // With no dialogs, every index is refused here.
    if (tabIndex < 0 || tabIndex >= static_cast<int>(m_NestedDialogs.size())) {
        Log::Error("You are trying to set a tab index for a tab dialog that doesn't exist. ({})", Owner().Name());
        return;
    }
    m_ActiveTabIndex = tabIndex;
    DialogWindow* dialog = m_NestedDialogs[static_cast<std::size_t>(tabIndex)].Get();
    if (m_ActiveDialog == dialog)
        return;
    // Taken afresh for each change, so a slide that is interrupted goes on from where the strip
    // stands.
    m_StartXPos = m_DialogContainer->AnchoredPosition().x;
    // Has to come before `Open`, which turns input back on for the new window.
    for (const Handle<DialogWindow>& nested : m_NestedDialogs)
        nested->SetInteractable(false);
    m_ActiveDialog = dialog;
    dialog->Open(true);
    if (instant) {
        m_MoveWindowTweenRunner.StopTween();
        Slide(1.0f);
        Finish();
        return;
    }
    FloatTween tween;
    tween.startValue = 0.0f;
    tween.targetValue = 1.0f;
    tween.SetDuration(k_MoveWindowTransitionDuration);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([this](float step) { Slide(step); });
    tween.AddOnCompleteCallback([this] { Finish(); });
    m_MoveWindowTweenRunner.StartTween(std::move(tween), EaseType::Linear);
}

// With a width of 300 and tab 2 the target is -600, so a strip starting at 0 stands at -300 when
// `step` is 0.5. The height is left as it was.
void UITabManager::Slide(float step) {
    // The tabs stand a width of this widget apart.
    const float target = -GetWidget().Size().x * static_cast<float>(m_ActiveTabIndex);
    const Vec2 at = m_DialogContainer->AnchoredPosition();
    m_DialogContainer->SetAnchoredPosition({Lerp(m_StartXPos, target, step), at.y});
}

// Closing a window that is already closed raises no event, so this may run more than once.
void UITabManager::Finish() {
    if (!m_ActiveDialog)
        return;
    m_ActiveDialog->SetInteractable(true);
    for (const Handle<DialogWindow>& nested : m_NestedDialogs) {
        if (nested != m_ActiveDialog)
            nested->Close(true);
    }
}

} // namespace Quarn
