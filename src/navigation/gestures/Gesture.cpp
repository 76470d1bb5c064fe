/*
 * Runs the life of a two-finger gesture: waiting, started, finished. Subclasses decide when it
 * starts and what a step does, while Update fixes the order of their hooks and the events.
 */
#include "navigation/gestures/Gesture.h"

namespace Quarn {

// The start positions are read here, so both fingers must already be down. The controls are held
// by reference and must outlive the gesture.
Gesture::Gesture(Scene& scene, const InputControl& touch1, const InputControl& touch2)
    : m_Scene(scene),
      m_StartPosition1(touch1.Touch().position),
      m_StartPosition2(touch2.Touch().position),
      m_Touch1(touch1),
      m_Touch2(touch2) {}

void Gesture::Update() {
    if (m_HasFinished)
        return;
    if (!Touch1().IsInProgress() || !Touch2().IsInProgress()) {
        m_HasFinished = true;
        // One finger lifted normally is enough for a proper finish, even if the other was
        // cancelled. The flags are set before the event, so listeners can read them.
        m_WasCancelled = !m_HasStarted || !EitherIs(TouchPhase::Ended);
        onFinished.Raise();
        return;
    }

    if (!m_HasStarted) {
        const bool isStill = NearlyEqual(Touch1().delta, Vec2(0)) && NearlyEqual(Touch2().delta, Vec2(0));
        if (isStill || !CanStart())
            return;
        m_HasStarted = true;
        OnStart();
        onStart.Raise();
    }
    // The step that starts the gesture also updates it, so OnStart must leave a baseline that
    // UpdateGesture can use at once.
    if (EitherIs(TouchPhase::Moved)) {
        UpdateGesture();
        onUpdated.Raise();
    }
}

} // namespace Quarn
