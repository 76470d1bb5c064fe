/*
 * Supplies the built-in composites and interactions, with factories that build them by name. A
 * composite works out a value from its parts. An interaction is a small state machine: each
 * Process call reads the control and the phase from the context and reports the next step back to
 * it. The interactions hold nothing but their settings, so their progress lives in the context
 * alone.
 */
#include "engine/input/InputExtensions.h"

#include "engine/input/InputDevices.h"
#include "engine/input/Vector3Composite.h"

namespace Quarn {

namespace {

constexpr float k_DefaultTapRadius = 8.0f;
constexpr float k_DefaultDoubleTapSeconds = 0.4f;

bool IsWaiting(const InteractionContext& context) {
    return context.Phase() == InputActionPhase::Waiting;
}

class Vector2Composite final : public IInputComposite {
public:
    InputValue ReadValue(const CompositeParts& parts) const override {
        // Opposite parts cancel out: left and right together give x = 0, while up and right give
        // (1, 1) before it is normalized.
        return Normalized(
            Vec2(parts.IsPressed("right") - parts.IsPressed("left"), parts.IsPressed("up") - parts.IsPressed("down")));
    }
};

class ValueInteraction final : public IInputInteraction {
public:
    void Process(InteractionContext& context) override {
        if (context.ControlIsActuated()) {
            // Started comes once, on leaving rest; each later call with the control away from rest
            // performs again.
            if (IsWaiting(context))
                context.Started();
            context.PerformedAndStayPerformed();
        } else if (!IsWaiting(context)) {
            context.Canceled();
        }
    }
};

class PressInteraction final : public IInputInteraction {
public:
    explicit PressInteraction(bool performsOnRelease) : m_PerformsOnRelease(performsOnRelease) {}

    void Process(InteractionContext& context) override {
        if (IsWaiting(context) && context.ControlIsPressed()) {
            context.Started();
            context.PerformedAndStayPerformed();
        } else if (!IsWaiting(context) && !context.ControlIsPressed()) {
            // The press has already performed, so the flag decides whether the release performs as
            // well or just cancels.
            if (m_PerformsOnRelease)
                context.Performed();
            else
                context.Canceled();
        }
    }

private:
    bool m_PerformsOnRelease;
};

/// Has no time limit, because a slow frame would turn a quick tap into a long press.
class TapInteraction final : public IInputInteraction {
public:
    explicit TapInteraction(const InputParameters& parameters)
        : m_Radius(parameters.Get("radius", k_DefaultTapRadius)) {}

    void Process(InteractionContext& context) override {
        if (IsWaiting(context) && context.ControlIsPressed()) {
            context.Started();
        } else if (!IsWaiting(context) && !context.ControlIsPressed()) {
            // A stray of exactly the radius still counts. A second finger makes the travel
            // infinite and so cancels the tap.
            if (context.Devices().PressTravel() <= m_Radius)
                context.Performed();
            else
                context.Canceled();
        }
    }

private:
    float m_Radius;
};

class DoubleTapInteraction final : public IInputInteraction {
public:
    explicit DoubleTapInteraction(const InputParameters& parameters)
        : m_Radius(parameters.Get("radius", k_DefaultTapRadius)),
          m_Seconds(parameters.Get("seconds", k_DefaultDoubleTapSeconds)) {}

    void Process(InteractionContext& context) override {
        // Checked first, so a second press that comes too late cancels rather than performs.
        if (context.TimerHasExpired()) {
            context.Canceled();
        } else if (!context.ControlIsPressed()) {
            if (!IsWaiting(context) && context.Devices().PressTravel() > m_Radius)
                context.Canceled();
        } else if (IsWaiting(context)) {
            // The time runs from the first press, so holding it uses up part of the limit.
            context.SetTimeout(m_Seconds);
            context.Started();
        } else {
            context.Performed();
        }
    }

private:
    float m_Radius;
    float m_Seconds;
};

} // namespace

InputExtensions InputExtensions::Standard() {
    using std::make_unique;
    using Parameters = const InputParameters&;

    InputExtensions standard;
    standard.composites = {
        {"Vector2Composite", [](Parameters) { return make_unique<Vector2Composite>(); }},
        {"Vector3Composite", [](Parameters parameters) { return make_unique<Vector3Composite>(parameters); }},
    };
    // Press and PressAndRelease share one class and differ in its flag. The factories of classes
    // without settings ignore the parameters.
    standard.interactions = {
        {"Value", [](Parameters) { return make_unique<ValueInteraction>(); }},
        {"Press", [](Parameters) { return make_unique<PressInteraction>(false); }},
        {"PressAndRelease", [](Parameters) { return make_unique<PressInteraction>(true); }},
        {"Tap", [](Parameters parameters) { return make_unique<TapInteraction>(parameters); }},
        {"DoubleTap", [](Parameters parameters) { return make_unique<DoubleTapInteraction>(parameters); }},
    };
    return standard;
}

} // namespace Quarn
