/*
 * Supplies the input system with custom readings of two fingers and of mouse drags, and registers
 * them by name along with the gesture interactions. A composite merges several controls into one
 * value, and an interaction turns successive values into the phases of an action.
 * RegisterGestureBindings hands over factories and not instances, so each request gets an object
 * with its own state.
 */
#include "navigation/gestures/GestureBindings.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "navigation/gestures/GestureInteraction.h"

namespace Quarn {

namespace {

/// Reads as the first finger, at a position made of both fingers'; or as whichever of them is not down.
class TwoFingerComposite : public IInputComposite {
public:
    // Returning the finger that is not down lets its phase show that the pair is incomplete. With
    // both down, everything except the position is the first finger's.
    InputValue ReadValue(const CompositeParts& parts) const override {
        auto first = parts.ReadValue<TouchState>("Finger1");
        const auto second = parts.ReadValue<TouchState>("Finger2");
        if (!first.IsInProgress())
            return first;
        if (!second.IsInProgress())
            return second;
        first.position = Combine(first.position, second.position);
        return first;
    }

    // With both fingers down this is the length of the combined position: for a distance between
    // (400, 500) and (100, 100) that is |(300, 400)| = 500. It is zero as soon as either finger is
    // up.
    float EvaluateMagnitude(const CompositeParts& parts) const override {
        const auto touch = ValueAs<TouchState>(ReadValue(parts));
        return touch.IsInProgress() ? glm::length(touch.position) : 0;
    }

private:
    virtual Vec2 Combine(const Vec2& first, const Vec2& second) const = 0;
};

class TwoFingerDistanceComposite final : public TwoFingerComposite {
    Vec2 Combine(const Vec2& first, const Vec2& second) const override { return first - second; }
};

class TwoFingerMedianComposite final : public TwoFingerComposite {
    Vec2 Combine(const Vec2& first, const Vec2& second) const override { return (first + second) / 2.0f; }
};

/// The mouse's movement while a button is held.
class MouseDragComposite final : public IInputComposite {
public:
    InputValue ReadValue(const CompositeParts& parts) const override {
        // Movement without the button reads as no movement, so it cannot start a drag.
        if (!parts.IsPressed("Button"))
            return Vec2(0);
        return Vec2(parts.ReadValue<float>("Axis1"), parts.ReadValue<float>("Axis2"));
    }
};

/// Keeps a drag going while the mouse rests, until the binding's first control is released.
class MouseDragInteraction final : public IInputInteraction {
public:
    // A press alone starts nothing; the first movement starts the drag and later ones perform it.
    // A resting mouse is not actuated but changes nothing while the button is down. For that the
    // binding must list the button as its first control. Release ends the drag as cancelled, so
    // listeners must treat that as its normal end.
    void Process(InteractionContext& context) override {
        const bool isWaiting = context.Phase() == InputActionPhase::Waiting;
        if (context.ControlIsActuated()) {
            if (isWaiting)
                context.Started();
            else
                context.PerformedAndStayPerformed();
        } else if (!isWaiting && !context.Controls().front()->IsPressed()) {
            context.Canceled();
        }
    }
};

// The arguments are stored by value and used again for every object made. A scene must therefore
// be passed through std::ref, which converts back to a reference in the constructor, and must
// outlive what is made. The input parameters are ignored.
template <class T, class... Args>
auto FactoryOf(Args... args) {
    return [=](const InputParameters&) { return std::make_unique<T>(args...); };
}

} // namespace

// The names are the keys by which bindings find these types, so renaming one here means renaming
// it in the action asset too.
void RegisterGestureBindings(Scene& scene) {
    InputActionAsset& actions = scene.System<Input>().Actions();
    actions.RegisterComposite("TwoFinger/Distance", FactoryOf<TwoFingerDistanceComposite>());
    actions.RegisterComposite("TwoFinger/Median", FactoryOf<TwoFingerMedianComposite>());
    actions.RegisterComposite("MouseDragComposite", FactoryOf<MouseDragComposite>());
    actions.RegisterInteraction("MouseDragInteraction", FactoryOf<MouseDragInteraction>());
    actions.RegisterInteraction("PinchGestureInteraction", FactoryOf<PinchGestureInteraction>(std::ref(scene)));
    actions.RegisterInteraction("TwoFingerDragGestureInteraction",
                                FactoryOf<TwoFingerDragGestureInteraction>(std::ref(scene)));
}

} // namespace Quarn
