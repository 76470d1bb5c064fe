#pragma once

#include "core/ConcurrentQueue.h"
#include "core/Event.h"
#include "engine/scene/FrameTime.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Quarn {

class RoutineRunner;

/// Where systems join the frame, in order. `Scene::Step` tells what happens between them.
enum class FramePhase {
    /// Devices and sockets are polled.
    Begin,
    /// The interface sees the frame's input first,
    Widgets,
    /// then the input actions do.
    Actions,
    /// After each round of `OnFixedStep`.
    FixedStep,
    Layout,
    Render,
    End,
};

/// Owns the tree of objects and runs the frame. All of it belongs to the main thread.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// A new object at the top of the tree.
    SceneObject& Create(std::string name) { return m_Top->CreateChild(std::move(name)); }
    SceneObject::ChildRange TopObjects() const { return m_Top->Children(); }
    size_t ObjectCount() const { return m_ObjectCount; }
    /// Destroys every object, newest first, and leaves the systems.
    void Clear();

    /// These walk the whole tree: they are for setting up, not for every frame.
    SceneObject* FindObject(std::string_view name, Inactive inactive = Inactive::Skip) const {
        return m_Top->FindDescendant(name, inactive);
    }
    template <class T>
    T* FindComponent(Inactive inactive = Inactive::Skip) const {
        return m_Top->FindInChildren<T>(inactive);
    }
    template <class T>
    std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) const {
        return m_Top->FindAllInChildren<T>(inactive);
    }

    /// The layer of that name; the first use of a name takes a free one.
    Layer LayerNamed(std::string_view name);

    /// The scene's one `T`, such as its physics or its input, made from `Scene&` (or nothing) at first use. Systems
    /// outlive all objects, and die in the reverse order of their making.
    template <class T>
    T& System() {
        if (T* system = FindSystem<T>())
            return *system;
        if constexpr (std::constructible_from<T, Scene&>)
            return AddSystem<T>(*this);
        else if constexpr (std::default_initializable<T>)
            return AddSystem<T>();
        else
            throw MissingObjectError(std::string("The scene was not given the system ") + typeid(T).name());
    }

    /// For a system that needs arguments.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_shared<T>(std::forward<Args>(args)...);
        m_Systems.push_back({typeid(T), system});
        return *system;
    }

    template <class T>
    T* FindSystem() const {
        return static_cast<T*>(FindSystem(typeid(T)));
    }

    /// Runs one frame: posted work, `Begin`, starts, `Widgets`, `Actions`, fixed steps, updates, late updates,
    /// routines, `Layout`, `Render`, routines waiting for the end of the frame, `End`, and deferred destruction.
    void Step(float unscaledDelta);

    /// An exception that leaves the callback is logged.
    Subscription On(FramePhase phase, std::function<void()> callback);

    const FrameTime& Time() const { return m_Time; }
    void SetTimeScale(float scale) { m_Time.scale = scale; }

    /// Work pushed here, from any thread, runs at the start of the next frame. The queue may outlive the scene.
    const std::shared_ptr<WorkQueue>& MainThread() const { return m_MainThread; }

    /// Runs the action as soon as the current phase of the frame is over, if `owner` still exists: the way out of
    /// a call that must not be re-entered. Between frames it runs at the start of the next.
    void Defer(Component& owner, std::function<void()> action);

private:
    friend class Component;
    friend class SceneObject;

    struct SystemEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };
    using Roster = std::vector<Handle<Component>>;

    static size_t Intern(std::deque<std::string>& names, std::string_view name);
    void* FindSystem(std::type_index type) const;

    void Enlist(Component& component);
    void RunPhase(FramePhase phase);
    void RunStarts();
    void RunFixedSteps();
    void RunCalls(Roster& roster, Component::FrameCall kind, Component::LifecycleCall call);
    void Settle();
    void DestroyDoomed();
    void Dispose(SceneObject& top);
    void Dispose(std::unique_ptr<Component> component);

    FrameTime m_Time;
    double m_UnsteppedTime = 0;
    std::shared_ptr<WorkQueue> m_MainThread = std::make_shared<WorkQueue>();
    std::vector<std::function<void()>> m_Deferred;
    std::array<Event<>, static_cast<size_t>(FramePhase::End) + 1> m_Phases;
    std::unique_ptr<RoutineRunner> m_Routines;
    std::vector<SystemEntry> m_Systems;
    std::deque<std::string> m_Layers{"Default"};
    std::deque<std::string> m_Tags{""};

    Roster m_ToStart;
    Roster m_ToFixedStep;
    Roster m_ToUpdate;
    Roster m_ToLateUpdate;

    std::vector<Handle<SceneObject>> m_DoomedObjects;
    Roster m_DoomedComponents;
    /// Destroyed while their code was on the stack; freed when the phase is over.
    std::vector<std::unique_ptr<SceneObject>> m_DeadObjects;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;

    /// The hidden parent of the top objects.
    std::unique_ptr<SceneObject> m_Top;
    size_t m_ObjectCount = 0;
};

} // namespace Quarn
