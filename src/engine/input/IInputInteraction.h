#pragma once

#include "engine/input/InputControl.h"

#include <span>

namespace Quarn {

class InputDevices;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// An interaction's view of its binding, and its means of moving the action on. Every signal raises the action's
/// event of that name at once.
class InteractionContext {
public:
    /// Waiting, Started or Performed.
    virtual InputActionPhase Phase() const = 0;
    /// The binding's controls, in the order of the asset.
    virtual std::span<const InputControl* const> Controls() const = 0;
    virtual const InputDevices& Devices() const = 0;
    virtual bool ControlIsActuated() const = 0;
    virtual bool ControlIsPressed() const = 0;

    /// Asks for one more `Process` after that long, unless the interaction has ended by then. Infinity is never.
    virtual void SetTimeout(double seconds) = 0;
    virtual bool TimerHasExpired() const = 0;

    virtual void Started() = 0;
    /// Ends the interaction: it is reset and waits again.
    virtual void Performed() = 0;
    virtual void PerformedAndStayPerformed() = 0;
    /// Ends the interaction: it is reset and waits again.
    virtual void Canceled() = 0;

protected:
    ~InteractionContext() = default;
};

/// Decides when the controls of one binding start, perform and cancel its action.
class IInputInteraction {
public:
    virtual ~IInputInteraction() = default;

    /// Called whenever one of the binding's controls changes, and when the timer expires.
    virtual void Process(InteractionContext& context) = 0;
    /// Called when the interaction has ended, and when its action is reset or disabled, which a handler of the action
    /// may do in the middle of `Process`.
    virtual void Reset() {}
};

} // namespace Quarn
