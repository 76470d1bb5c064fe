/*
 * Runs one binding's interaction and turns its signals into the action's events. `ProcessChanges`
 * and `ProcessTimer` set the time and call the interaction, which answers through `Started`,
 * `Performed`, `PerformedAndStayPerformed` or `Canceled`. These move the phase before they raise
 * an event, so a handler sees the new state and may reset the action.
 */
#include "engine/input/InputBinding.h"

#include "platform/Log.h"

#include <algorithm>

namespace Quarn {

namespace {

struct Scaled {
    float factor;

    InputValue operator()(const auto& numbers) const { return numbers * factor; }
    InputValue operator()(const TouchState& touch) const { return touch; }
};

} // namespace

InputBinding::InputBinding(InputAction& action, const InputDevices& devices, BindingDescription description)
    : m_Action(action), m_Devices(devices), m_Description(std::move(description)) {}

void InputBinding::Resolve(const InputExtensions& extensions) {
    const auto composite = extensions.composites.find(m_Description.composite);
    const auto interaction = extensions.interactions.find(m_Description.interaction);
    const bool lacksComposite = !m_Description.composite.empty() && composite == extensions.composites.end();
    // Having an interaction marks the binding as resolved, so none is made until the composite is
    // known too.
    if (m_Interaction || lacksComposite || interaction == extensions.interactions.end())
        return;

    if (!m_Description.composite.empty())
        m_Composite = composite->second(m_Description.parameters);
    m_Interaction = interaction->second(m_Description.parameters);
}

void InputBinding::ProcessChanges(double time) {
    m_Time = time;
    if (std::ranges::any_of(m_Description.controls, &InputControl::HasChanged))
        Process(false);
}

void InputBinding::ProcessTimer(double time) {
    m_Time = time;
    // A timeout of 0.4 set at 10 runs out at the first time above 10.4. Clearing it first lets the
    // interaction set a new one.
    if (m_Deadline && time > *m_Deadline) {
        m_Deadline.reset();
        Process(true);
    }
}

void InputBinding::Interrupt() {
    // Set even with nothing in progress, so that a `Process` under way drops its later signals;
    // the next `Process` clears it.
    m_Interrupted = true;
    if (m_Interaction)
        Cancel();
}

InputValue InputBinding::Value() const {
    return std::visit(Scaled{m_Description.scale}, UnscaledValue());
}

float InputBinding::Actuation() const {
    return m_Composite ? m_Composite->EvaluateMagnitude(m_Description.parts) : Magnitude(UnscaledValue());
}

void InputBinding::Started() {
    if (m_Interrupted)
        return;
    // Read before the phase moves, since this binding counts too. If another binding already holds
    // the action, `started` is not raised again.
    const bool wasInProgress = m_Action.IsInProgress();
    m_Phase = InputActionPhase::Started;
    if (!wasInProgress)
        Raise(m_Action.started);
}

void InputBinding::Performed() {
    if (m_Interrupted)
        return;
    // Waiting comes before the event, so a handler that resets the action finds nothing to cancel
    // here. The interaction is reset last, so handlers can still read its gesture.
    m_Phase = InputActionPhase::Waiting;
    m_Deadline.reset();
    Raise(m_Action.performed);
    m_Interaction->Reset();
}

void InputBinding::PerformedAndStayPerformed() {
    if (m_Interrupted)
        return;
    m_Phase = InputActionPhase::Performed;
    Raise(m_Action.performed);
}

void InputBinding::Canceled() {
    if (!m_Interrupted)
        Cancel();
}

InputValue InputBinding::UnscaledValue() const {
    if (!m_Interaction)
        return 0.0f;
    // Without a composite there is exactly one control.
    return m_Composite ? m_Composite->ReadValue(m_Description.parts) : m_Description.controls.front()->Value();
}

void InputBinding::Process(bool timerHasExpired) {
    if (!m_Interaction || !m_Action.IsEnabled())
        return;
    m_Interrupted = false;
    m_TimerHasExpired = timerHasExpired;
    m_Interaction->Process(*this);
}

void InputBinding::Raise(Event<ActionContext>& event) {
    // The rest of the frame's input must still arrive, or a key would stay down for good.
    Log::Guarded([&] { event.Raise({.value = Value(), .time = m_Time, .interaction = m_Interaction.get()}); });
}

void InputBinding::Cancel() {
    const bool wasInProgress = IsInProgress();
    m_Phase = InputActionPhase::Waiting;
    m_Deadline.reset();
    // The phase has moved by now, so only another binding can still hold the action, and then it
    // goes on without an event.
    if (wasInProgress && !m_Action.IsInProgress())
        Raise(m_Action.canceled);
    m_Interaction->Reset();
}

} // namespace Quarn
