/*
 * Collects events between frames and plays them to the devices and the actions. `Queue` fills one
 * batch, `BeginFrame` makes it the frame's batch, and `RunActions` applies its events in turn and
 * lets the actions answer with the time at which they happened.
 */
#include "engine/input/Input.h"

#include "engine/scene/Scene.h"
#include "platform/Files.h"

#include <utility>

namespace Quarn {

namespace {

bool IsMovement(const InputEvent& event) {
    const auto* touch = std::get_if<TouchEvent>(&event);
    return std::holds_alternative<MouseMoveEvent>(event) || (touch && touch->phase == TouchPhase::Moved);
}

} // namespace

Input::Input(Scene& scene)
    : m_Scene(scene),
      m_OnBegin(scene.On(FramePhase::Begin, [this] { BeginFrame(); })),
      m_OnActions(scene.On(FramePhase::Actions, [this] { RunActions(); })) {
    m_Actions.Load(ReadAsset("input/actions.json"));
}

void Input::Queue(InputEvent event, double age) {
    m_Queued.events.push_back(std::move(event));
    m_Queued.ages.push_back(age);
}

void Input::StartTextInput(const Rect& area) {
    m_TextInputArea = area;
    // Muting starts at once but is lifted only by `BeginFrame`.
    m_KeysMuted = true;
}

void Input::SetKeyboardHeld(bool held) {
    m_KeyboardHeld = held;
    m_KeysMuted = m_KeysMuted || held;
}

void Input::BeginFrame() {
    // Events that are queued from here on wait for the next frame.
    m_Frame = std::exchange(m_Queued, {});
    m_KeysMuted = m_KeyboardHeld || m_TextInputArea;
}

double Input::FrameEventTime(std::size_t index) const {
    return m_Scene.Time().unscaledNow - m_Frame.ages.at(index);
}

void Input::RunActions() {
    const double now = m_Scene.Time().unscaledNow;
    const auto& [events, ages] = m_Frame;

    m_Devices.BeginFrame();
    if (m_KeysMuted)
        m_Devices.ReleaseKeys();
    // Lets the actions see the release of muted keys before the first event.
    ProcessChanges(now);

    for (std::size_t index = 0; index < events.size(); ++index) {
        if (m_KeysMuted && std::holds_alternative<KeyEvent>(events[index]))
            continue;
        const double time = now - ages[index];
        // A deadline that passed before the event must expire while the devices are still as they
        // were.
        m_Actions.ProcessTimers(time);
        std::visit([this](const auto& event) { m_Devices.Apply(event); }, events[index]);

        // Fingers that move together are reported one by one; seen so, a two-finger drag would look like a pinch.
        const bool moreMovementFollows = index + 1 < events.size() && IsMovement(events[index + 1]);
        // Moved, Moved, Ended is processed twice: after the second move and after the end.
        if (!(IsMovement(events[index]) && moreMovementFollows))
            ProcessChanges(time);
    }
    m_Actions.ProcessTimers(now);
}

void Input::ProcessChanges(double time) {
    m_Actions.ProcessChanges(time);
    // Otherwise the next event would run the same bindings again.
    m_Devices.ForgetChanges();
}

} // namespace Quarn
