#pragma once

#include "navigation/gestures/Gesture.h"
#include "navigation/gestures/GestureTouchesUtility.h"

#include <memory>

namespace Quarn {

/// Watches two touch slots for one kind of gesture, of which one is live at a time.
template <std::derived_from<Gesture> T>
class GestureRecognizer {
public:
    GestureRecognizer(Scene& scene, const InputControl& touch1, const InputControl& touch2)
        : m_Scene(scene), m_Touch1(touch1), m_Touch2(touch2) {}

    /// Follows the fingers one step. Returns their gesture, started or not; a finished one is returned once.
    std::shared_ptr<T> Update() {
        if (!m_Gesture && IsUsable(m_Touch1.Touch()) && IsUsable(m_Touch2.Touch()))
            m_Gesture = std::make_shared<T>(m_Scene, m_Touch1, m_Touch2);

        // Shared, since whoever hears the gesture's events may reset the recogniser.
        std::shared_ptr<T> gesture = m_Gesture;
        if (gesture) {
            gesture->Update();
            if (gesture->HasFinished())
                Reset();
        }
        return gesture;
    }

    void Reset() { m_Gesture.reset(); }

private:
    /// A finger that came down at the edge stays out, even once it has moved in.
    bool IsUsable(TouchState touch) const {
        if (!touch.IsInProgress() || GestureTouchesUtility::IsTouchOffScreenEdge(m_Scene, touch))
            return false;
        touch.position = touch.startPosition;
        return !GestureTouchesUtility::IsTouchOffScreenEdge(m_Scene, touch);
    }

    Scene& m_Scene;
    const InputControl& m_Touch1;
    const InputControl& m_Touch2;
    std::shared_ptr<T> m_Gesture;
};

} // namespace Quarn
