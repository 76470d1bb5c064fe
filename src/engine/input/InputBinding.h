#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputExtensions.h"

namespace Quarn {

/// One binding as the action asset describes it.
struct BindingDescription {
    /// Empty when the binding is a single control.
    std::string composite;
    CompositeParts parts;
    std::vector<const InputControl*> controls;
    std::string interaction;
    InputParameters parameters;
    float scale = 1.0f;
};

/// Ties controls to an action and runs the interaction between them. It stays at rest until its composite and its
/// interaction have both been registered.
class InputBinding final : public InteractionContext {
public:
    InputBinding(InputAction& action, const InputDevices& devices, BindingDescription description);

    void Resolve(const InputExtensions& extensions);
    /// Runs the interaction if a control changed.
    void ProcessChanges(double time);
    /// Runs the interaction if its timer ran out.
    void ProcessTimer(double time);
    /// Cancels the interaction from outside.
    void Interrupt();

    InputValue Value() const;
    float Actuation() const;
    bool IsInProgress() const { return m_Phase != InputActionPhase::Waiting; }

    InputActionPhase Phase() const override { return m_Phase; }
    std::span<const InputControl* const> Controls() const override { return m_Description.controls; }
    const InputDevices& Devices() const override { return m_Devices; }
    bool ControlIsActuated() const override { return Actuation() > 0.0f; }
    bool ControlIsPressed() const override { return IsPressed(UnscaledValue()); }
    void SetTimeout(double seconds) override { m_Deadline = m_Time + seconds; }
    bool TimerHasExpired() const override { return m_TimerHasExpired; }
    void Started() override;
    void Performed() override;
    void PerformedAndStayPerformed() override;
    void Canceled() override;

private:
    InputValue UnscaledValue() const;
    void Process(bool timerHasExpired);
    void Raise(Event<ActionContext>& event);
    void Cancel();

    InputAction& m_Action;
    const InputDevices& m_Devices;
    BindingDescription m_Description;
    std::unique_ptr<IInputComposite> m_Composite;
    std::unique_ptr<IInputInteraction> m_Interaction;

    InputActionPhase m_Phase = InputActionPhase::Waiting;
    double m_Time = 0.0;
    std::optional<double> m_Deadline;
    bool m_TimerHasExpired = false;
    /// A handler reset the action, so the rest of this `Process` must signal nothing.
    bool m_Interrupted = false;
};

} // namespace Quarn
