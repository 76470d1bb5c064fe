#pragma once

#include "engine/widgets/layout/Stack.h"

namespace Quarn {

/// Shows part of its content, which the user moves by wheel, by drag with inertia, or by the bar. It would like to be
/// as large as the content, so give it a size, a limit or a share. While not enabled it ignores the user.
/// Rows that are out of sight cost next to nothing.
class ScrollView final : public Layout {
public:
    explicit ScrollView(StackDirection direction = StackDirection::Column);

    /// The child that moves: the first one that does not float. Rows go under it.
    Widget& Content() const;

    /// How far the content has been moved from its start, the top or the left.
    float Offset() const { return m_Offset; }
    float MaxOffset() const { return m_MaxOffset; }
    /// These bring the layout up to date first, and stop any motion.
    void SetOffset(float offset);
    void ScrollToEnd();
    void ScrollIntoView(const Widget& descendant);
    void StopMotion();

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange(const Rect& area) override;

    Event<float> scrolled;

private:
    void OnDisable() override;
    void OnUpdate() override;

    void Listen(Widget& widget, PointerAction action, void (ScrollView::*handler)(const PointerEvent&));
    void OnAnyPress(const PointerEvent& event, bool& swallow);
    void OnWheel(const PointerEvent& event);
    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);
    void OnBarDrag(const PointerEvent& event);
    float Travel(const PointerEvent& event) const;
    void MoveTo(float offset);
    void PlaceContent();
    void PlaceBar();

    int m_Axis;
    float m_Offset = 0.0f;
    float m_MaxOffset = 0.0f;
    Vec2 m_ContentSize{};
    float m_Velocity = 0.0f;
    /// What is left of the distance that the wheel asked for.
    float m_WheelTravel = 0.0f;
    float m_DraggedThisFrame = 0.0f;
    bool m_Dragging = false;
    Handle<Widget> m_Bar;
    Subscriptions m_Listeners;
};

} // namespace Quarn
