/*
 * Turns gestures into input events for a scene and runs frames so that the scene sees them. Mouse,
 * key, text and single finger calls go through Send, which queues one event and steps one frame,
 * unless InOneFrame holds the stepping back to gather several. Swipe queues directly, because its
 * fingers must move together. The driver remembers the pointer's place and the held keys, from
 * which it fills in deltas and modifiers.
 */
#include "support/engine/InputDriver.h"

#include "core/ScopeExit.h"

#include "engine/scene/Scene.h"

#include <utility>

namespace Quarn {

namespace {

/// Clear of the small ids that tests give their own fingers.
constexpr TouchId k_FirstOwnFinger = 1000;

// The point after `frame` of `frames` equal parts, so `frames` must be at least 1.
Vec2 Along(const InputDriver::Stroke& stroke, int frame, int frames) {
    return Lerp(stroke.from, stroke.to, static_cast<float>(frame) / static_cast<float>(frames));
}

} // namespace

// Without a step of the caller's own, one step advances the scene by one frame. The scene is held
// by reference and must outlive the driver.
InputDriver::InputDriver(Scene& scene, std::function<void()> step)
    : m_Scene(scene), m_Input(scene.System<Input>()), m_Step(std::move(step)) {
    if (!m_Step)
        m_Step = [&scene] { scene.Step(k_FrameSeconds); };
}

void InputDriver::Send(InputEvent event) {
    Queue(std::move(event));
    if (!m_Holding)
        Step();
}

void InputDriver::InOneFrame(const std::function<void()>& events) {
    {
        m_Holding = true;
        // Releases the hold even when `events` throws, and before the Step below, so later calls
        // step again.
        const ScopeExit release([this] { m_Holding = false; });
        events();
    }
    Step();
}

void InputDriver::Queue(InputEvent event) {
    m_Input.Queue(std::move(event));
}

void InputDriver::Step(int frames) const {
    for (int frame = 0; frame < frames; ++frame)
        m_Step();
}

void InputDriver::Wait(double seconds) const {
    // Frame times are floats, whose sum falls just short of a round figure.
    constexpr double k_Rounding = 1e-5;
    // Waiting from 0 for half a second ends at 0.49999, so a sum of 0.499998 is enough and no
    // extra frame runs. The step must advance the scene's time, or the loop does not end.
    const double end = m_Scene.Time().unscaledNow + seconds - k_Rounding;
    while (m_Scene.Time().unscaledNow < end)
        Step();
}

void InputDriver::MoveMouse(Vec2 position) {
    // The exchange stores the new place and yields the old one: from (10, 10) to (15, 10) the
    // delta is (5, 0).
    Send(MouseMoveEvent{.position = position, .delta = position - std::exchange(m_MousePosition, position)});
}

void InputDriver::PressMouse(MouseButton button) {
    SendButton(button, true);
}

void InputDriver::ReleaseMouse(MouseButton button) {
    SendButton(button, false);
}

void InputDriver::Click(Vec2 position, MouseButton button) {
    MoveMouse(position);
    PressMouse(button);
    ReleaseMouse(button);
}

void InputDriver::DoubleClick(Vec2 position) {
    Click(position);
    // The second press carries a click count of 2, after the count of 1 from the Click above.
    SendButton(MouseButton::Left, true, 2);
    SendButton(MouseButton::Left, false, 2);
}

// Takes `frames` + 3 frames outside InOneFrame: one to arrive, one to press, the moves, and one to
// release. The last move lands exactly on `to`.
void InputDriver::Drag(Vec2 from, Vec2 to, MouseButton button, int frames) {
    MoveMouse(from);
    PressMouse(button);
    for (int frame = 1; frame <= frames; ++frame)
        MoveMouse(Along({from, to}, frame, frames));
    ReleaseMouse(button);
}

void InputDriver::Wheel(float notches) {
    Send(WheelEvent{{0.0f, notches}});
}

void InputDriver::PressKey(Key key) {
    // Recorded before sending, so the press of a modifier already reports itself as held, and its
    // release, erased first, no longer does.
    m_HeldKeys.insert(key);
    SendKey(key, true);
}

void InputDriver::ReleaseKey(Key key) {
    m_HeldKeys.erase(key);
    SendKey(key, false);
}

void InputDriver::HitKey(Key key) {
    PressKey(key);
    ReleaseKey(key);
}

void InputDriver::Type(std::string text) {
    Send(TextEvent{std::move(text)});
}

void InputDriver::FingerDown(TouchId id, Vec2 position) {
    Send(TouchEvent{id, TouchPhase::Began, position});
}

void InputDriver::FingerMove(TouchId id, Vec2 position) {
    Send(TouchEvent{id, TouchPhase::Moved, position});
}

void InputDriver::FingerUp(TouchId id, Vec2 position) {
    Send(TouchEvent{id, TouchPhase::Ended, position});
}

void InputDriver::Tap(Vec2 position) {
    FingerDown(k_FirstOwnFinger, position);
    FingerUp(k_FirstOwnFinger, position);
}

void InputDriver::Swipe(const std::vector<Stroke>& strokes, int frames) {
    const auto sendAll = [&](TouchPhase phase, int frame) {
        TouchId id = k_FirstOwnFinger;
        // Ids are handed out in the same order in each phase, so a stroke keeps its finger from
        // beginning to end. One step after the loop puts all fingers into the same frame.
        for (const Stroke& stroke : strokes)
            Queue(TouchEvent{id++, phase, Along(stroke, frame, frames)});
        Step();
    };
    sendAll(TouchPhase::Began, 0);
    for (int frame = 1; frame <= frames; ++frame)
        sendAll(TouchPhase::Moved, frame);
    sendAll(TouchPhase::Ended, frames);
}

void InputDriver::Pinch(Vec2 center, float fromGap, float toGap, int frames) {
    const Vec2 from(fromGap / 2, 0.0f);
    const Vec2 to(toGap / 2, 0.0f);
    // Two fingers on a level line: around (400, 300), a gap growing from 100 to 300 moves them
    // from x = 350 and 450 to 250 and 550.
    Swipe({{center - from, center - to}, {center + from, center + to}}, frames);
}

void InputDriver::SendButton(MouseButton button, bool pressed, int clickCount) {
    Send(MouseButtonEvent{.button = button, .pressed = pressed, .position = m_MousePosition, .clickCount = clickCount});
}

void InputDriver::SendKey(Key key, bool pressed) {
    // Either side's key counts as held for shift and control, while alt looks at the left key
    // alone.
    const auto held = [this](Key left, Key right) { return m_HeldKeys.contains(left) || m_HeldKeys.contains(right); };
    Send(KeyEvent{.key = key,
                  .pressed = pressed,
                  .modifiers = {.shift = held(Key::LeftShift, Key::RightShift),
                                .control = held(Key::LeftControl, Key::RightControl),
                                .alt = m_HeldKeys.contains(Key::LeftAlt)}});
}

} // namespace Quarn
