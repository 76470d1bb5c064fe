#pragma once

#include "engine/input/InputAction.h"
#include "navigation/gestures/GestureRecognizer.h"
#include "navigation/gestures/PinchGesture.h"
#include "navigation/gestures/TwoFingerDragGesture.h"

namespace Quarn {

/// Makes a gesture of a binding's two fingers drive an action: it starts with the gesture, performs at each step and
/// when a finger lifts, and is cancelled with it.
template <class T>
class GestureInteraction final : public IInputInteraction {
public:
    /// The gesture behind an action's event. Null when it was cancelled, or something else drove the action.
    static T* GestureOf(const ActionContext& context) {
        const auto* interaction = dynamic_cast<const GestureInteraction*>(context.interaction);
        return interaction ? interaction->currentGesture() : nullptr;
    }

    explicit GestureInteraction(Scene& scene) : m_Scene(scene) {}

    T* currentGesture() const { return m_CurrentGesture.get(); }

    void Process(InteractionContext& context) override {
        const auto fingers = context.Controls();
        if (fingers.size() < 2)
            return;
        if (!m_GestureRecognizer)
            m_GestureRecognizer.emplace(m_Scene, *fingers[0], *fingers[1]);

        const std::shared_ptr<T> gesture = m_GestureRecognizer->Update();
        if (!gesture || !gesture->HasStarted())
            return;
        m_CurrentGesture = gesture->WasCancelled() ? nullptr : gesture;
        if (gesture->WasCancelled())
            context.Canceled();
        else if (gesture->HasFinished())
            context.Performed();
        else if (context.Phase() == InputActionPhase::Waiting)
            context.Started();
        else
            context.PerformedAndStayPerformed();
    }

    void Reset() override {
        m_CurrentGesture.reset();
        if (m_GestureRecognizer)
            m_GestureRecognizer->Reset();
    }

private:
    Scene& m_Scene;
    std::optional<GestureRecognizer<T>> m_GestureRecognizer;
    std::shared_ptr<T> m_CurrentGesture;
};

using PinchGestureInteraction = GestureInteraction<PinchGesture>;
using TwoFingerDragGestureInteraction = GestureInteraction<TwoFingerDragGesture>;

} // namespace Quarn
