#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/tweens/TweenRunner.h"

namespace Quarn {

/// Moves and sizes its widget between a folded and an unfolded rectangle. In each, x and y are the anchored position
/// and width and height the size delta.
class FoldoutRect final : public WidgetPart {
public:
    FoldoutRect(Rect folded, Rect unfolded, bool isFolded = false);

    bool isFolded() const { return m_IsFolded; }
    Widget& rectTransform() const { return GetWidget(); }
    void Fold(bool instant = false);
    void Unfold(bool instant = false);

    /// Raised as the movement starts.
    Event<> rectFolded;
    Event<> rectUnfolded;

private:
    void MoveTo(const Rect& target, bool instant);
    void Apply(const Rect& rect);

    bool m_IsFolded;
    Rect m_FoldedRect;
    Rect m_UnfoldedRect;
    TweenRunner<RectTween> m_TweenRunner;
};

} // namespace Quarn
