/*
 * Moves a widget between two rectangles, either at once or with a tween. `Fold` and `Unfold` raise
 * their event if the state changes and pass the matching rectangle to `MoveTo`, which writes each
 * step to the widget through `Apply`.
 */
#include "touch_ui/windows/FoldoutRect.h"

#include "touch_ui/UIConfig.h"

namespace Quarn {

// Just records the state: the widget keeps its place until the first `Fold` or `Unfold`.
FoldoutRect::FoldoutRect(Rect folded, Rect unfolded, bool isFolded)
    : m_IsFolded(isFolded), m_FoldedRect(folded), m_UnfoldedRect(unfolded) {
    m_TweenRunner.Init(*this);
}

void FoldoutRect::Fold(bool instant) {
    if (!m_IsFolded)
        rectFolded.Raise();
    m_IsFolded = true;
    MoveTo(m_FoldedRect, instant);
}

void FoldoutRect::Unfold(bool instant) {
    if (m_IsFolded)
        rectUnfolded.Raise();
    m_IsFolded = false;
    MoveTo(m_UnfoldedRect, instant);
}

void FoldoutRect::Apply(const Rect& rect) {
    GetWidget().SetSizeDelta(rect.Size());
    GetWidget().SetAnchoredPosition(rect.min);
}

void FoldoutRect::MoveTo(const Rect& target, bool instant) {
    if (instant) {
        // A movement still running would otherwise overwrite the target on the next frame.
        m_TweenRunner.StopTween();
        Apply(target);
        return;
    }
    RectTween tween;
    // Read from the widget, not from the other rectangle, so a call in mid-movement turns back
    // from where the widget stands.
    tween.startValue = Rect::FromSize(GetWidget().AnchoredPosition(), GetWidget().SizeDelta());
    tween.targetValue = target;
    tween.SetDuration(UIConfig::widgetsFoldTime);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([this](const Rect& rect) { Apply(rect); });
    tween.AddOnCompleteCallback([this, target] { Apply(target); });
    m_TweenRunner.StartTween(std::move(tween), EaseType::EaseInCubic);
}

} // namespace Quarn
