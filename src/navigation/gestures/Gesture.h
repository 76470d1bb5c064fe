#pragma once

#include "core/Event.h"
#include "engine/input/InputControl.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

/// A movement of two fingers, from when both are down until one lifts. It starts only once the movement is
/// unmistakably of its kind.
class Gesture {
public:
    Event<> onStart;
    Event<> onUpdated;
    Event<> onFinished;

    virtual ~Gesture() = default;

    /// Follows the fingers one step.
    void Update();

    bool HasStarted() const { return m_HasStarted; }
    bool HasFinished() const { return m_HasFinished; }
    /// It finished without a finger lifting, or before it started.
    bool WasCancelled() const { return m_WasCancelled; }

protected:
    Gesture(Scene& scene, const InputControl& touch1, const InputControl& touch2);

    /// Asked while both fingers are down and at least one is moving.
    virtual bool CanStart() const = 0;
    virtual void OnStart() = 0;
    /// A finger has moved.
    virtual void UpdateGesture() = 0;

    TouchState Touch1() const { return m_Touch1.Touch(); }
    TouchState Touch2() const { return m_Touch2.Touch(); }

    Scene& m_Scene;
    const Vec2 m_StartPosition1;
    const Vec2 m_StartPosition2;

private:
    bool EitherIs(TouchPhase phase) const { return Touch1().phase == phase || Touch2().phase == phase; }

    const InputControl& m_Touch1;
    const InputControl& m_Touch2;
    bool m_HasStarted = false;
    bool m_HasFinished = false;
    bool m_WasCancelled = false;
};

} // namespace Quarn
