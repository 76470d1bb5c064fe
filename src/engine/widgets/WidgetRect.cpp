// The part of `Widget` that works out its rectangle, from anchors, content or a layout.

#include "engine/widgets/Visual.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/layout/Layout.h"

namespace Quarn {
namespace {

/// A handler of `resized` may ask for more layout; one that never stops must not hang the frame.
constexpr int k_MostLayoutPasses = 4;

} // namespace

void Widget::SetAnchors(Vec2 min, Vec2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
    FollowAnchors();
    InvalidateLayout();
}

void Widget::SetPivot(Vec2 pivot) {
    if (std::exchange(m_Pivot, pivot) == pivot)
        return;
    FollowAnchors();
    // Resize stays quiet while the size is the same, yet the children's anchor points count from
    // this pivot and have to move.
    OnRectChanged();
    InvalidateLayout();
}

Vec2 Widget::AnchoredPosition() const {
    // Adds any move made on the object directly since the last known position: anchored at 4,
    // known at 10 and now at 15 gives 9.
    return m_AnchoredPosition + (Vec2(Owner().LocalPosition()) - m_KnownPosition);
}

void Widget::SetAnchoredPosition(Vec2 position) {
    m_AnchoredPosition = position;
    MoveTo(AnchorPoint() + position);
}

void Widget::AnchorTo(Anchor anchor, Vec2 offset) {
    SetAnchors(ToFraction(anchor), ToFraction(anchor));
    SetPivot(ToFraction(anchor));
    SetAnchoredPosition(offset);
}

void Widget::Fill(Insets insets) {
    SetAnchors(Vec2(0.0f), Vec2(1.0f));
    SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

Vec2 Widget::SizeDelta() const {
    // Under a parent 200 wide with anchors at 0.25 and 0.75 the span is 100, so a width of 120 is
    // a delta of 20.
    return m_Size - AnchorSpan();
}

void Widget::SetSizeDelta(Vec2 delta) {
    DeclareLength(0, delta.x);
    DeclareLength(1, delta.y);
}

void Widget::SetSize(Vec2 size) {
    SetSizeDelta(size - AnchorSpan());
}

void Widget::SetWidth(float width) {
    DeclareLength(0, width - AnchorSpan().x);
}

void Widget::SetHeight(float height) {
    DeclareLength(1, height - AnchorSpan().y);
}

void Widget::SetFitsContent(bool width, bool height) {
    const glm::bvec2 fits(width, height);
    for (const int axis : {0, 1}) {
        // Freezes the present length of an axis that stops fitting; otherwise it would jump back
        // to the delta declared before.
        if (m_Fits[axis] && !fits[axis])
            m_DeclaredDelta[axis] = SizeDelta()[axis];
    }
    m_Fits = fits;
    InvalidateLayout();
}

Vec2 Widget::OffsetMin() const {
    return AnchoredPosition() - SizeDelta() * m_Pivot;
}

Vec2 Widget::OffsetMax() const {
    return OffsetMin() + SizeDelta();
}

void Widget::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    // The inverse of OffsetMin and OffsetMax: from 10 to -10 at a pivot of 0.5 is a delta of -20
    // and a position of 0.
    SetAnchoredPosition(min + (max - min) * m_Pivot);
}

void Widget::SetRules(const SizeRules& rules) {
    if (rules == m_Rules)
        return;
    // Before as well as after, since a widget that starts to float leaves a gap in its parent's layout.
    InvalidateLayout();
    m_Rules = rules;
    InvalidateLayout();
    FollowAnchors();
}

void Widget::SetMinSize(Vec2 size) {
    SizeRules rules = m_Rules;
    rules.min = size;
    SetRules(rules);
}

bool Widget::IsArranged() const {
    const Widget* parent = m_Rules.floating ? nullptr : Parent();
    return parent && parent->parts.layout;
}

void Widget::LayoutNow() {
    // The parent's layout sets this rectangle, so the request climbs to the first widget that is
    // not arranged.
    if (IsArranged())
        Parent()->LayoutNow();
    for (int pass = 0; pass < k_MostLayoutPasses && m_NeedsLayout; ++pass)
        UpdateLayout();
}

void Widget::InvalidateLayout() {
    // An arranged widget's length counts in its parent's content, so the cached lengths above go
    // stale too, up to and including the first widget that is not arranged.
    for (Widget* widget = this; widget; widget = widget->IsArranged() ? widget->Parent() : nullptr) {
        widget->m_PreferredWidth.reset();
        widget->m_PreferredHeight.reset();
        widget->m_NeedsArranging = true;
    }
    MarkForLayout();
}

float Widget::PreferredWidth() {
    if (!m_PreferredWidth) {
        float width = m_DeclaredDelta.x;
        if (m_Fits.x)
            width = parts.layout ? parts.layout->ContentWidth() : parts.visual ? parts.visual->ContentWidth() : 0.0f;
        m_PreferredWidth = Limit(0, width);
    }
    return *m_PreferredWidth;
}

float Widget::PreferredHeight(float width) {
    // The height is cached with the width it was measured for, as x, and measured anew for another
    // width.
    if (!m_PreferredHeight || m_PreferredHeight->x != width) {
        float height = m_DeclaredDelta.y;
        if (m_Fits.y && parts.layout)
            height = parts.layout->ContentHeight(width);
        else if (m_Fits.y)
            height = parts.visual ? parts.visual->ContentHeight(width) : 0.0f;
        m_PreferredHeight = Vec2(width, Limit(1, height));
    }
    return m_PreferredHeight->y;
}

void Widget::Place(const Rect& rect) {
    MoveTo(rect.min + rect.Size() * m_Pivot);
    // Brings the anchored position in line with the place given, so that a widget that later
    // floats starts from there.
    AdoptPosition();
    // The rectangle's size carries the rounding of its position, which is no reason to lay the children out again.
    constexpr float k_Rounding = 0.01f;
    if (glm::distance(rect.Size(), m_Size) > k_Rounding)
        Resize(rect.Size());
}

Vec2 Widget::AnchorSpan() const {
    const Widget* parent = Parent();
    return parent && !IsArranged() ? parent->m_Size * (m_AnchorMax - m_AnchorMin) : Vec2(0.0f);
}

Vec2 Widget::AnchorPoint() const {
    const Widget* parent = Parent();
    // Counted from the parent's pivot: a parent 200 wide with pivot 0.5, anchors 0 and 1 and an
    // own pivot of 0.25 give 200 * (0.25 - 0.5) = -50.
    return parent ? parent->m_Size * (glm::mix(m_AnchorMin, m_AnchorMax, m_Pivot) - parent->m_Pivot) : Vec2(0.0f);
}

void Widget::DeclareLength(int axis, float delta) {
    if (!m_Fits[axis] && m_DeclaredDelta[axis] == delta)
        return;
    m_Fits[axis] = false;
    m_DeclaredDelta[axis] = delta;
    InvalidateLayout();
    Vec2 size = m_Size;
    size[axis] = Limit(axis, AnchorSpan()[axis] + delta);
    Resize(size);
}

float Widget::Limit(int axis, float length) const {
    // The minimum wins over a smaller maximum, which also keeps the bounds in the order that
    // std::clamp requires.
    length = std::clamp(length, m_Rules.min[axis], std::max(m_Rules.min[axis], m_Rules.max[axis]));
    // The margin comes last and may go below the minimum: in a parent of 300 with a margin of 40,
    // a length of 280 becomes 260.
    if (const Widget* parent = m_Rules.parentMargin && !IsArranged() ? Parent() : nullptr)
        length = std::clamp(parent->m_Size[axis] - (*m_Rules.parentMargin)[axis], 0.0f, length);
    return length;
}

void Widget::FollowAnchors() {
    if (IsArranged())
        return;
    SetAnchoredPosition(AnchoredPosition());
    Vec2 size = m_Size;
    for (const int axis : {0, 1}) {
        // A fitted axis keeps its length here, unless the anchors stretch it.
        if (Stretches(axis) || !m_Fits[axis])
            size[axis] = Limit(axis, AnchorSpan()[axis] + m_DeclaredDelta[axis]);
    }
    Resize(size);
}

void Widget::FitContent() {
    Vec2 size = m_Size;
    if (m_Fits.x && !Stretches(0))
        size.x = PreferredWidth();
    // The height comes second because it is measured for the new width.
    if (m_Fits.y && !Stretches(1))
        size.y = PreferredHeight(size.x);
    Resize(size);
}

void Widget::MoveTo(Vec2 position) {
    m_KnownPosition = position;
    if (Vec2(Owner().LocalPosition()) != position)
        Owner().SetLocalPosition({position, Owner().LocalPosition().z});
}

void Widget::AdoptPosition() {
    m_KnownPosition = Owner().LocalPosition();
    m_AnchoredPosition = m_KnownPosition - AnchorPoint();
}

void Widget::Resize(Vec2 size) {
    if (std::exchange(m_Size, size) == size)
        return;
    // Children on anchors follow before the listeners hear of it, so a handler finds them in
    // place.
    OnRectChanged();
    resized.Raise();
}

void Widget::OnRectChanged() {
    m_NeedsArranging = true;
    MarkForLayout();
    for (SceneObject& object : Owner().Children()) {
        Widget* child = object.Find<Widget>();
        if (!child || child->IsArranged())
            continue;
        // The parent's size is part of such a child's limits, so its cached lengths no longer
        // hold.
        if (child->m_Rules.parentMargin)
            child->InvalidateLayout();
        child->FollowAnchors();
    }
}

void Widget::MarkForLayout() {
    // Marks every ancestor, because UpdateLayout goes down only into marked children.
    for (Widget* widget = this; widget; widget = widget->Parent())
        widget->m_NeedsLayout = true;
}

void Widget::UpdateLayout() {
    if (m_NeedsArranging && !IsArranged())
        FitContent();
    // Cleared after FitContent, whose Resize may set both flags again, and before Arrange, so that
    // requests raised from here on last until the next pass.
    m_NeedsLayout = false;
    if (std::exchange(m_NeedsArranging, false) && parts.layout)
        parts.layout->Arrange(LocalRect());

    for (SceneObject& object : Owner().Children()) {
        Widget* child = object.IsActiveSelf() ? object.Find<Widget>() : nullptr;
        if (child && child->m_NeedsLayout)
            child->UpdateLayout();
    }
}

} // namespace Quarn
