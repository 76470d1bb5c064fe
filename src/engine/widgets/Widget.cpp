/*
 * Answers a widget's questions about its tree, chiefly by walking up through `Parent`: its canvas,
 * its screen transform, and whether it is shown or takes input. Changes of parent or children come
 * in through the overrides at the end, which renew the anchored place and ask for layout.
 */
#include "engine/widgets/Widget.h"

#include "core/Text.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetGroup.h"

namespace Quarn {

Widget::Widget() {
    FollowAnchors();
    InvalidateLayout();
}

Widget& Widget::AddChild(std::string name) {
    return Owner().CreateChild(std::move(name)).Add<Widget>();
}

Widget* Widget::Parent() const {
    const SceneObject* parent = Owner().Parent();
    return parent ? parent->Find<Widget>() : nullptr;
}

void Widget::SetParent(Widget& parent, bool keepPlace) {
    const Vec2 anchoredPosition = AnchoredPosition();
    const Vec2 size = m_Size;
    Owner().SetParent(&parent.Owner(), keepPlace ? Keep::World : Keep::Local);
    if (!keepPlace) {
        SetAnchoredPosition(anchoredPosition);
        return;
    }
    // A stretched length depends on the parent, so the old size is declared again against the new
    // span: 200 wide over a span of 300 becomes a delta of -100.
    for (const int axis : {0, 1}) {
        if (Stretches(axis))
            DeclareLength(axis, size[axis] - AnchorSpan()[axis]);
    }
}

Widget* Widget::Find(std::string_view path) const {
    const SceneObject* found = &Owner();
    for (const std::string_view name : Split(path, '/'))
        found = found ? found->FindDescendant(name) : nullptr;
    return found ? found->Find<Widget>() : nullptr;
}

Canvas* Widget::RootCanvas() const {
    const Widget* parent = Parent();
    return parent ? parent->RootCanvas() : parts.canvas.Get();
}

float Widget::Angle() const {
    const Vec2 right = PlaneTransform::From({.rotation = Owner().LocalRotation()}).xAxis;
    return std::atan2(right.y, right.x) * k_RadiansToDegrees;
}

void Widget::SetAngle(float degrees) {
    Owner().SetLocalRotation(AngleAxis(degrees, k_Forward));
}

PlaneTransform Widget::ToScreen() const {
    if (const Widget* parent = Parent())
        return parent->ToScreen() * PlaneTransform::From(Owner().Local());
    const float scale = parts.canvas ? parts.canvas->PointsPerUnit() : 1.0f;
    // The root's bottom left corner becomes screen zero: an 800 by 600 canvas with a centred pivot
    // at scale 2 gets the origin (800, 600).
    return PlaneTransform::Scaling(scale, -LocalRect().min * scale);
}

void Widget::SetScreenPosition(Vec2 point) {
    if (const Widget* parent = Parent())
        SetAnchoredPosition(parent->ScreenToLocal(point) - AnchorPoint());
}

bool Widget::IsShown() const {
    if (!Owner().IsActive() || (parts.canvas && !parts.canvas->IsEnabled()))
        return false;
    const Widget* parent = Parent();
    // A tree whose topmost widget has no canvas is never shown.
    return parent ? parent->IsShown() : static_cast<bool>(parts.canvas);
}

bool Widget::TakesInput() const {
    for (const Widget* widget = this; widget; widget = widget->Parent()) {
        if (widget->parts.group && !widget->parts.group->interactable)
            return false;
    }
    return IsShown();
}

bool Widget::ListensTo(PointerAction action) const {
    const auto event = m_PointerEvents.find(action);
    // `On` makes an entry merely by being called, so finding one does not prove that anybody
    // listens.
    return event != m_PointerEvents.end() && event->second.HandlerCount() > 0;
}

bool Widget::HasListeners() const {
    return std::ranges::any_of(m_PointerEvents, [](const auto& entry) { return entry.second.HandlerCount() > 0; });
}

void Widget::OnParentChanged() {
    AdoptPosition();
    FollowAnchors();
    InvalidateLayout();
}

void Widget::OnChildrenChanged() {
    // With a layout, the children help to decide this widget's own size; without one, only the
    // pass over the descendants is due.
    if (parts.layout)
        InvalidateLayout();
    else
        MarkForLayout();
}

} // namespace Quarn
