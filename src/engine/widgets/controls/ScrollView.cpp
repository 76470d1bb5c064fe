/*
 * Moves one child inside a clipped view along one axis and keeps a bar in step with it. Input
 * handlers turn wheel and drag events into an offset, a speed or a pending distance, and OnUpdate
 * spends the last two frame by frame. Offset changes go through MoveTo, which clamps, places the
 * content and raises `scrolled`. Arrange sets the content size and the largest offset that this
 * clamp uses. Offsets grow down or right while local y grows up, hence the sign changes by axis.
 */
#include "engine/widgets/controls/ScrollView.h"

#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/builder/Elements.h"

namespace Quarn {
namespace {

constexpr float k_UnitsPerNotch = 96.0f;
/// Rates are per second, speeds in units a second.
constexpr float k_WheelEasingRate = 22.0f;
constexpr float k_SpeedTrackingRate = 25.0f;
constexpr float k_Friction = 3.0f;
constexpr float k_RestingSpeed = 15.0f;
/// A press on a list that coasts faster than this is meant to stop it, not to click the row that happens to be there.
constexpr float k_CatchSpeed = 120.0f;

constexpr float k_BarBreadth = 12.0f;
constexpr Insets k_ThumbInColumn{6.0f, 2.0f, 2.0f, 2.0f};
constexpr Insets k_ThumbInRow{2.0f, 6.0f, 2.0f, 2.0f};
constexpr float k_ShortestBar = 32.0f;
constexpr float k_ThumbAlpha = 0.25f;

/// The share of a gap that closes in `seconds` at this rate.
float Decay(float rate, float seconds) {
    // Two half frames close the same share as one whole frame. At rate 22 and 1/60 s the share is
    // about 0.31.
    return 1.0f - std::exp(-rate * seconds);
}

} // namespace

ScrollView::ScrollView(StackDirection direction) : m_Axis(direction == StackDirection::Row ? 0 : 1) {
    Widget& widget = GetWidget();
    widget.SetClips(true);
    const Ui::Element thumb = Ui::Plate("Thumb", GetTheme().textStrong.WithAlpha(k_ThumbAlpha))
                                  .Round()
                                  .Fill(m_Axis == 0 ? k_ThumbInRow : k_ThumbInColumn);
    m_Bar =
        Ui::Area("Scroll bar", {thumb}).At(m_Axis == 0 ? Anchor::BottomLeft : Anchor::TopRight).Hidden().Build(widget);

    Listen(widget, PointerAction::Scroll, &ScrollView::OnWheel);
    Listen(widget, PointerAction::BeginDrag, &ScrollView::OnBeginDrag);
    Listen(widget, PointerAction::Drag, &ScrollView::OnDrag);
    Listen(widget, PointerAction::EndDrag, &ScrollView::OnEndDrag);
    Listen(*m_Bar, PointerAction::Drag, &ScrollView::OnBarDrag);
    m_Listeners +=
        Widgets().pressing.Subscribe([this](const PointerEvent& event, bool& swallow) { OnAnyPress(event, swallow); });
}

Widget& ScrollView::Content() const {
    for (SceneObject& object : Owner().Children()) {
        if (Widget* child = object.Find<Widget>(); child && !child->Rules().floating)
            return *child;
    }
    throw MissingObjectError("The scroll view \"" + Owner().Name() + "\" has no content");
}

void ScrollView::SetOffset(float offset) {
    // The clamp in MoveTo uses m_MaxOffset, which may be stale until a pending layout has run.
    GetWidget().LayoutNow();
    StopMotion();
    MoveTo(offset);
}

void ScrollView::ScrollToEnd() {
    SetOffset(std::numeric_limits<float>::max());
}

void ScrollView::ScrollIntoView(const Widget& descendant) {
    GetWidget().LayoutNow();
    const Rect view = GetWidget().LocalRect();
    const Rect onScreen = descendant.ScreenRect();
    const float min = GetWidget().ScreenToLocal(onScreen.min)[m_Axis] - view.min[m_Axis];
    const float max = GetWidget().ScreenToLocal(onScreen.max)[m_Axis] - view.max[m_Axis];
    // How far the descendant sticks out before the view's start, and past its end.
    const float before = m_Axis == 0 ? -min : max;
    const float past = m_Axis == 0 ? max : -min;
    // Moves forward by what sticks out past the end, but stops where the descendant's start meets
    // the view's start. With before = -10 and past = 50 it moves 10, so the start of a tall
    // descendant wins; with before = 40 and past below zero it goes back 40.
    SetOffset(m_Offset + std::min(std::max(past, 0.0f), -before));
}

void ScrollView::StopMotion() {
    m_Velocity = 0.0f;
    m_WheelTravel = 0.0f;
}

float ScrollView::ContentWidth() {
    return Content().PreferredWidth();
}

float ScrollView::ContentHeight(float width) {
    // A row is laid out at least as wide as its content wants, so its height is measured at that
    // width.
    return Content().PreferredHeight(m_Axis == 0 ? std::max(width, ContentWidth()) : width);
}

void ScrollView::Arrange(const Rect& area) {
    m_ContentSize = area.Size();
    const float wanted = m_Axis == 0 ? ContentWidth() : ContentHeight(area.Width());
    // Never smaller than the area, so m_MaxOffset is not negative, as the clamp in MoveTo
    // requires.
    m_ContentSize[m_Axis] = std::max(m_ContentSize[m_Axis], wanted);
    m_MaxOffset = (m_ContentSize - area.Size())[m_Axis];
    // MoveTo returns early when the offset still fits, so a new size has to be placed here.
    PlaceContent();
    MoveTo(m_Offset);
}

void ScrollView::OnDisable() {
    StopMotion();
    m_Dragging = false;
}

void ScrollView::OnUpdate() {
    const float seconds = Time().unscaledDelta;
    if (seconds <= 0.0f)
        return;
    if (m_Dragging) {
        // OnDrag has moved the content already; its sum becomes a smoothed speed here, with which
        // the view coasts after release.
        const float speed = std::exchange(m_DraggedThisFrame, 0.0f) / seconds;
        m_Velocity = Lerp(m_Velocity, speed, Decay(k_SpeedTrackingRate, seconds));
        return;
    }

    m_Velocity = std::abs(m_Velocity) < k_RestingSpeed ? 0.0f : m_Velocity * (1.0f - Decay(k_Friction, seconds));
    // The last unit is taken whole, so the easing ends. A notch of 96 units moves about 29 in its
    // first 1/60 s.
    const float wheelStep = m_WheelTravel * (std::abs(m_WheelTravel) < 1.0f ? 1.0f : Decay(k_WheelEasingRate, seconds));
    m_WheelTravel -= wheelStep;
    const float target = m_Offset + m_Velocity * seconds + wheelStep;
    if (target < 0.0f || target > m_MaxOffset)
        StopMotion();
    MoveTo(target);
}

void ScrollView::Listen(Widget& widget, PointerAction action, void (ScrollView::*handler)(const PointerEvent&)) {
    m_Listeners += widget.On(action).Subscribe([this, handler](const PointerEvent& event) {
        if (IsEnabled() && event.IsPrimary())
            (this->*handler)(event);
    });
}

void ScrollView::OnAnyPress(const PointerEvent& event, bool& swallow) {
    if (!event.target || !event.target->Owner().IsWithin(Owner()))
        return;
    // Reads the speed before StopMotion clears it, and keeps a swallow that another listener asked
    // for.
    swallow = swallow || std::abs(m_Velocity) > k_CatchSpeed;
    StopMotion();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    m_Velocity = 0.0f;
    // Notches add to the distance still left. In a column, scroll.y = -1 asks for 96 units
    // forward.
    m_WheelTravel += ((m_Axis == 0 ? event.scroll.x : 0.0f) - event.scroll.y) * k_UnitsPerNotch;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    StopMotion();
    m_Dragging = true;
    m_DraggedThisFrame = 0.0f;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    m_DraggedThisFrame += Travel(event);
    MoveTo(m_Offset + Travel(event));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    m_Dragging = false;
    if (event.canceled)
        StopMotion();
}

void ScrollView::OnBarDrag(const PointerEvent& event) {
    const float track = (GetWidget().Size() - m_Bar->Size())[m_Axis];
    if (track > 0.0f)
        SetOffset(m_Offset - Travel(event) * m_MaxOffset / track);
}

/// The change of offset that keeps the content under the pointer.
float ScrollView::Travel(const PointerEvent& event) const {
    const Vec2 moved =
        GetWidget().ScreenToLocal(event.position) - GetWidget().ScreenToLocal(event.position - event.delta);
    return m_Axis == 0 ? -moved.x : moved.y;
}

void ScrollView::MoveTo(float offset) {
    offset = std::clamp(offset, 0.0f, m_MaxOffset);
    if (std::exchange(m_Offset, offset) == offset)
        return;
    PlaceContent();
    scrolled.Raise(offset);
}

void ScrollView::PlaceContent() {
    // Moving by whole pixels keeps each row's text still against its ground.
    const float pixelsPerUnit = GetWidget().ToScreen().Scale()[m_Axis];
    // m_Offset itself keeps its fraction, so slow motion still adds up. At 1.5 pixels a unit, 10.3
    // is shown as 10.
    const float shift = pixelsPerUnit > 0.0f ? std::round(m_Offset * pixelsPerUnit) / pixelsPerUnit : m_Offset;
    const Rect view = GetWidget().LocalRect();
    const Vec2 start(view.min.x, view.max.y - m_ContentSize.y);
    Content().Place(Rect::FromSize(start + (m_Axis == 0 ? Vec2(-shift, 0.0f) : Vec2(0.0f, shift)), m_ContentSize));
    PlaceBar();
}

void ScrollView::PlaceBar() {
    // This limit also keeps the division by m_MaxOffset below away from zero.
    const bool scrolls = m_MaxOffset >= 1.0f;
    m_Bar->Owner().SetActive(scrolls);
    if (!scrolls)
        return;
    const float view = GetWidget().Size()[m_Axis];
    Vec2 size(k_BarBreadth);
    // The bar's share of the view equals the view's share of the content, within the two limits.
    size[m_Axis] = std::min(view, std::max(k_ShortestBar, view * view / m_ContentSize[m_Axis]));
    const float travel = (view - size[m_Axis]) * m_Offset / m_MaxOffset;
    m_Bar->SetSize(size);
    m_Bar->SetAnchoredPosition(m_Axis == 0 ? Vec2(travel, 0.0f) : Vec2(0.0f, -travel));
}

} // namespace Quarn
