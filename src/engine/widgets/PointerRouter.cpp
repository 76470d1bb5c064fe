/*
 * Turns raw pointer input into widget events. A press picks the listening widgets through a hit
 * test and stores them in a gesture per source and button; later moves, drags and the release go
 * to those widgets, whatever lies under the pointer by then. Moving only records positions, so
 * `FinishFrame` has to run each frame to send hover changes and drags. Every gesture finishes in
 * `End`, which settles the closing `Up`, `Click` and `EndDrag`. Events leave through `Send`, which
 * skips widgets that are gone or do not listen.
 */
#include "engine/widgets/PointerRouter.h"

#include "platform/Log.h"

namespace Quarn {
namespace {

/// In canvas units. A finger is less steady than a mouse, and a hand in the air less steady still.
float DragThreshold(PointerDevice device) {
    return device == PointerDevice::Mouse ? 5.0f : device == PointerDevice::Touch ? 8.0f : 20.0f;
}

/// The nearest of `widget` and its ancestors that listens for any of the actions.
Widget* ListenerFor(Widget* widget, std::initializer_list<PointerAction> actions) {
    // Gives null when nothing up to the root listens, or when `widget` is null to begin with.
    while (widget && std::ranges::none_of(actions, [&](PointerAction action) { return widget->ListensTo(action); }))
        widget = widget->Parent();
    return widget;
}

/// A handler that throws must not leave the rest of a gesture undelivered.
void Send(const Handle<Widget>& widget, PointerAction action, const PointerEvent& event) {
    if (widget && widget->ListensTo(action))
        Log::Guarded([&] { widget->On(action).Raise(event); });
}

} // namespace

void PointerRouter::Move(Source source, const PointerPlace& place) {
    Pointer& pointer = m_Pointers[source];
    pointer.place = place;
    for (auto& [button, gesture] : pointer.gestures) {
        // Where the place has no projection on the canvas, the gesture keeps its last position.
        if (gesture.canvas)
            gesture.event.position = m_Widgets.Project(*gesture.canvas, place).value_or(gesture.event.position);
    }
}

void PointerRouter::Press(Source source, MouseButton button, int clickCount) {
    Pointer& pointer = m_Pointers[source];
    // A second press without a release between cancels the first, so that its widgets still get
    // their `Up`.
    if (auto unreleased = pointer.gestures.extract(button))
        End(std::move(unreleased.mapped()), true, nullptr);

    const std::optional<WidgetHit> hit = HitUnder(pointer);
    Gesture& gesture = pointer.gestures[button];
    PointerEvent& event = gesture.event = Describe(source, hit);
    event.button = button;
    event.clickCount = clickCount;
    gesture.lastDragPosition = event.position;
    Hover(source, hit);

    bool swallow = false;
    Log::Guarded([&] { m_Widgets.pressing.Raise(event, swallow); });
    if (event.IsPrimary()) {
        Control* control = event.target && !swallow ? event.target->Owner().FindInParents<Control>() : nullptr;
        // A primary press that is swallowed or finds no usable control clears the selection.
        m_Widgets.Select(control && control->IsUsable() ? control : nullptr);
    }

    Widget* target = event.target.Get();
    // Checked only now, because the handlers run above may have hidden or removed the target. The
    // gesture then stays without widgets, but counts as pressed until its release.
    if (!target || !target->TakesInput())
        return;
    gesture.canvas = target->RootCanvas();
    gesture.dragged = ListenerFor(target, {PointerAction::BeginDrag, PointerAction::Drag, PointerAction::EndDrag});
    // A swallowed press can still become a drag, but sends no `Down`, `Up` or `Click`.
    if (swallow)
        return;
    gesture.released = ListenerFor(target, {PointerAction::Down, PointerAction::Up});
    gesture.clicked = ListenerFor(target, {PointerAction::Click});
    Send(gesture.released, PointerAction::Down, event);
}

void PointerRouter::Release(Source source, MouseButton button) {
    Pointer& pointer = m_Pointers[source];
    auto released = pointer.gestures.extract(button);
    if (!released)
        return;
    Gesture& gesture = released.mapped();
    // A press, move and release within one frame never meet `FinishFrame`, so the drag is begun
    // and moved here. Beginning it also rules out the click.
    BeginDragIfFar(gesture);
    Drag(gesture);
    const std::optional<WidgetHit> hit = HitUnder(pointer);
    End(std::move(gesture), false, hit ? hit->widget : nullptr);
}

bool PointerRouter::IsPressed(Source source) const {
    const auto pointer = m_Pointers.find(source);
    return pointer != m_Pointers.end() && !pointer->second.gestures.empty();
}

void PointerRouter::Scroll(Source source, Vec2 notches) {
    const std::optional<WidgetHit> hit = HitUnder(m_Pointers[source]);
    if (!hit || !hit->widget->TakesInput())
        return;
    PointerEvent event = Describe(source, hit);
    event.scroll = notches;
    Send(ListenerFor(hit->widget, {PointerAction::Scroll}), PointerAction::Scroll, event);
}

void PointerRouter::Withdraw(Source source) {
    // The gestures are taken out of the map first, so handlers that run during `End` find the
    // source no longer pressed.
    for (auto& [button, gesture] : std::exchange(m_Pointers[source].gestures, {}))
        End(std::move(gesture), true, nullptr);
    Leave(source);
    m_Pointers.erase(source);
}

void PointerRouter::Leave(Source source) {
    m_Pointers[source].place.reset();
    Hover(source, std::nullopt);
}

// Returns a copy, so a caller can go through it while `Withdraw` erases entries from the map.
std::vector<PointerRouter::Source> PointerRouter::Sources() const {
    std::vector<Source> sources;
    for (const auto& [source, pointer] : m_Pointers)
        sources.push_back(source);
    return sources;
}

void PointerRouter::FinishFrame() {
    for (auto& [source, pointer] : m_Pointers) {
        Hover(source, HitUnder(pointer));
        for (auto& [button, gesture] : pointer.gestures) {
            // If the dragged widget goes inactive, the gesture is cancelled but an empty one stays
            // in the map. The loop stays valid, and the button counts as pressed until it is
            // released.
            if (gesture.dragged && !gesture.dragged->Owner().IsActive())
                End(std::exchange(gesture, {}), true, nullptr);
            else if (!BeginDragIfFar(gesture))
                Drag(gesture);
        }
    }
}

std::optional<WidgetHit> PointerRouter::HitUnder(const Pointer& pointer) const {
    return pointer.place ? m_Widgets.HitTest(*pointer.place) : std::nullopt;
}

PointerEvent PointerRouter::Describe(Source source, const std::optional<WidgetHit>& hit) const {
    const Vec2 position = hit ? hit->position : Vec2(0.0f);
    return {.device = source.device,
            .id = source.id,
            .position = position,
            .pressPosition = position,
            .modifiers = m_Modifiers,
            .time = m_Time,
            .target = hit ? hit->widget : nullptr};
}

void PointerRouter::Hover(Source source, const std::optional<WidgetHit>& hit) {
    std::vector<Handle<Widget>> now;
    for (Widget* widget = hit ? hit->widget : nullptr; widget; widget = widget->Parent())
        now.emplace_back(widget);
    // Stored before any event goes out. Moving from A to its sibling B under P turns the chain A,
    // P into B, P: A gets `Exit`, B gets `Enter`, and P hears nothing.
    const std::vector<Handle<Widget>> before = std::exchange(m_Pointers[source].hovered, now);

    const PointerEvent event = Describe(source, hit);
    const auto sendToOthers = [&](const auto& widgets, const auto& except, PointerAction action) {
        for (const Handle<Widget>& widget : widgets) {
            if (std::ranges::find(except, widget) == except.end())
                Send(widget, action, event);
        }
    };
    sendToOthers(before, now, PointerAction::Exit);
    sendToOthers(now, before, PointerAction::Enter);
}

bool PointerRouter::BeginDragIfFar(Gesture& gesture) {
    if (gesture.isDragging || !gesture.dragged || !gesture.canvas)
        return false;
    // Positions are in screen points, so the threshold is scaled to match: at 2 points per unit a
    // mouse must move 10 points.
    const float threshold = DragThreshold(gesture.event.device) * gesture.canvas->PointsPerUnit();
    if (glm::distance(gesture.event.position, gesture.event.pressPosition) < threshold)
        return false;

    gesture.isDragging = true;
    gesture.clicked.Reset();
    const Handle<Widget> pressed = gesture.released;
    if (pressed && pressed != gesture.dragged && pressed->Owner().IsWithin(gesture.dragged->Owner())) {
        PointerEvent cancel = gesture.event;
        cancel.canceled = true;
        // Forgotten before the cancelled `Up` is sent, so that `End` does not send a second one.
        gesture.released.Reset();
        Send(pressed, PointerAction::Up, cancel);
    }
    PointerEvent begin = gesture.event;
    // `lastDragPosition` still holds the press, so no movement is lost: pressed at x 100 and begun
    // at 112, the drag starts at 100 and its first delta covers the 12.
    begin.position = begin.pressPosition;
    Send(gesture.dragged, PointerAction::BeginDrag, begin);
    return true;
}

void PointerRouter::Drag(Gesture& gesture) {
    PointerEvent& event = gesture.event;
    if (!gesture.isDragging || event.position == gesture.lastDragPosition)
        return;
    event.delta = event.position - std::exchange(gesture.lastDragPosition, event.position);
    Send(gesture.dragged, PointerAction::Drag, event);
}

void PointerRouter::End(Gesture gesture, bool canceled, Widget* under) {
    // Decided before any handler runs, since an `Up` handler could remove `under` or its
    // listeners. A cancelled gesture passes null and so never clicks.
    const bool isClick = gesture.clicked && gesture.clicked == ListenerFor(under, {PointerAction::Click});
    gesture.event.canceled = canceled;
    Send(gesture.released, PointerAction::Up, gesture.event);
    // Asked again after `Up`, whose handler may have hidden or disabled the widget.
    if (isClick && gesture.clicked && gesture.clicked->TakesInput())
        Send(gesture.clicked, PointerAction::Click, gesture.event);
    if (gesture.isDragging)
        Send(gesture.dragged, PointerAction::EndDrag, gesture.event);
}

} // namespace Quarn
