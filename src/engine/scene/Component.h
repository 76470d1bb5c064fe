#pragma once

#include "core/Event.h"
#include "core/Handle.h"
#include "engine/scene/FrameTime.h"
#include "engine/scene/Routine.h"

#include <concepts>
#include <cstdint>

namespace Quarn {

class Scene;
class SceneObject;

/// A piece of behaviour or data on a scene object, made by `SceneObject::Add`.
///
/// The constructor is the "create" step: it can already use `Owner`, `GetScene` and `StartRoutine`. A component is
/// live while it is enabled and its object is active; only then does it get the per-frame calls, and only those that
/// its class overrides cost anything. An exception that leaves a call is logged, and the frame goes on.
class Component : public Trackable {
public:
    virtual ~Component();

    SceneObject& Owner() const { return m_Owner; }
    Scene& GetScene() const;
    const FrameTime& Time() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsLive() const { return m_Live; }

    /// Removes the component at the end of the frame.
    void Destroy();
    /// Removes it at once. That is safe inside its own lifecycle calls and routines, but not in its event handlers.
    void DestroyNow();

    /// Runs the routine's first step now and later steps once a frame, until it ends, the object turns inactive or
    /// the component dies. Disabling the component does not stop it. On an inactive object nothing runs.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine in `slot` and starts this one in its place.
    void RestartRoutine(RoutineHandle& slot, Routine routine);
    void StopRoutines();

protected:
    Component();

    /// On turning live.
    virtual void OnEnable() {}
    /// Once, in the first frame in which the component is live, before its first update.
    virtual void OnStart() {}
    /// Every `FrameTime::k_FixedStep` of scaled time.
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    /// On ceasing to be live, destruction included.
    virtual void OnDisable() {}
    /// Before the destructor, while the object and its other components are still whole.
    virtual void OnDestroy() {}

    /// The object's `SpaceMatrix` or `Space` changed. It need not be repeated until the matrix has been read again,
    /// and it should only take note: it must not change the scene.
    virtual void OnMoved() {}
    virtual void OnLayerChanged() {}
    /// The object has a new parent, or a new place among its siblings.
    virtual void OnParentChanged() {}
    /// A child came, went, changed place or had its own active flag changed.
    virtual void OnChildrenChanged() {}

    /// Adds a copy of this component to a clone of its object. Components that do not override it are not cloned.
    virtual void CopyTo(SceneObject&) const {}

private:
    friend class RoutineRunner;
    friend class Scene;
    friend class SceneObject;

    using LifecycleCall = void (Component::*)();
    enum FrameCall : uint8_t { StartCall = 1, FixedStepCall = 2, UpdateCall = 4, LateUpdateCall = 8 };

    /// Keeps a component's memory in place while its code is on the stack.
    class Busy {
    public:
        explicit Busy(Component& component) : m_Component(component) { ++component.m_BusyCount; }
        Busy(const Busy&) = delete;
        ~Busy() { --m_Component.m_BusyCount; }

    private:
        Component& m_Component;
    };

    /// An override either changes the member's type or, being private, hides it.
    template <class T>
    static constexpr uint8_t CallsOverriddenBy() {
        constexpr bool start = requires {
            requires std::same_as<decltype(&T::OnStart), LifecycleCall>;
        };
        constexpr bool fixedStep = requires {
            requires std::same_as<decltype(&T::OnFixedStep), LifecycleCall>;
        };
        constexpr bool update = requires {
            requires std::same_as<decltype(&T::OnUpdate), LifecycleCall>;
        };
        constexpr bool lateUpdate = requires {
            requires std::same_as<decltype(&T::OnLateUpdate), LifecycleCall>;
        };
        return (start ? 0 : StartCall) | (fixedStep ? 0 : FixedStepCall) | (update ? 0 : UpdateCall) |
               (lateUpdate ? 0 : LateUpdateCall);
    }

    void InvokeGuarded(LifecycleCall call);
    void RefreshLive();
    void Retire();

    SceneObject& m_Owner;
    uint16_t m_BusyCount = 0;
    uint8_t m_FrameCalls = 0;
    /// The calls for which the scene has the component on a list.
    uint8_t m_Listed = 0;
    bool m_Enabled : 1 = true;
    bool m_Adopted : 1 = false;
    bool m_Live : 1 = false;
    bool m_Retired : 1 = false;
    bool m_HasRoutines : 1 = false;
};

} // namespace Quarn
