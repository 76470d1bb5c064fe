/*
 * Drives the frame and decides when objects, components and systems die. Step advances the clock
 * and then runs the phases, the roster calls and the routines in a fixed order, with Settle
 * between them as the point where deferred actions run and the dead are freed. Components get into
 * the rosters through Enlist, and their m_Listed bits say which rosters hold them. Dispose cuts an
 * object off at once, but one whose code is still on the stack waits in a dead list for Settle.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/RoutineRunner.h"
#include "platform/Log.h"

#include <algorithm>

namespace Quarn {

Scene::Scene() : m_Routines(std::make_unique<RoutineRunner>(m_Time)), m_Top(new SceneObject(*this, {})) {}

Scene::~Scene() {
    Clear();
    while (!m_Systems.empty()) {
        // Off the list first, so that a dying system can still look up the earlier ones.
        const auto system = std::move(m_Systems.back().instance);
        m_Systems.pop_back();
    }
    Clear();
}

void Scene::Clear() {
    // Components called during destruction may create new objects, which the handles gathered by
    // DestroyChildrenNow do not cover, hence the loop.
    while (m_Top->ChildCount() > 0)
        m_Top->DestroyChildrenNow();
    m_Deferred.clear();
    Settle();
}

Layer Scene::LayerNamed(std::string_view name) {
    const auto layer = static_cast<Layer>(Intern(m_Layers, name));
    if (layer >= k_LayerCount)
        throw std::length_error("No layer is left for \"" + std::string(name) + "\"");
    return layer;
}

void Scene::Step(float unscaledDelta) {
    ++m_Time.frame;
    m_Time.unscaledDelta = unscaledDelta;
    m_Time.unscaledNow += unscaledDelta;
    // The cap comes before the scale, so at a scale of 2 the delta can reach twice k_LongestStep;
    // unscaledNow takes the full time.
    m_Time.delta = std::min(unscaledDelta, FrameTime::k_LongestStep) * m_Time.scale;
    m_Time.now += m_Time.delta;

    Settle();
    for (const auto& work : m_MainThread->TakeAll())
        Log::Guarded(work);
    RunPhase(FramePhase::Begin);
    RunStarts();
    RunPhase(FramePhase::Widgets);
    RunPhase(FramePhase::Actions);
    RunFixedSteps();
    RunCalls(m_ToUpdate, Component::UpdateCall, &Component::OnUpdate);
    RunCalls(m_ToLateUpdate, Component::LateUpdateCall, &Component::OnLateUpdate);
    m_Routines->Resume(RoutineRunner::Turn::Frame);
    // Nothing is drawn that has not started.
    RunStarts();
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    m_Routines->Resume(RoutineRunner::Turn::EndOfFrame);
    RunPhase(FramePhase::End);
    DestroyDoomed();
}

Subscription Scene::On(FramePhase phase, std::function<void()> callback) {
    return m_Phases[static_cast<size_t>(phase)].Subscribe([callback = std::move(callback)] { Log::Guarded(callback); });
}

void Scene::Defer(Component& owner, std::function<void()> action) {
    m_Deferred.emplace_back([weakOwner = Handle(owner), action = std::move(action)] {
        if (weakOwner) {
            const Component::Busy busy(*weakOwner);
            action();
        }
    });
}

size_t Scene::Intern(std::deque<std::string>& names, std::string_view name) {
    // The position serves as the id, so names are never taken out: the first layer added after
    // Default gets 1, and asking for it again gives 1.
    const size_t index = std::ranges::find(names, name) - names.begin();
    if (index == names.size())
        names.emplace_back(name);
    return index;
}

void* Scene::FindSystem(std::type_index type) const {
    const auto found = std::ranges::find(m_Systems, type, &SystemEntry::type);
    return found == m_Systems.end() ? nullptr : found->instance.get();
}

void Scene::Enlist(Component& component) {
    const auto enlist = [&component](Roster& roster, Component::FrameCall kind) {
        // True for a call the component wants and is not yet listed for, so enlisting it again
        // adds no duplicate.
        if (component.m_FrameCalls & ~component.m_Listed & kind) {
            component.m_Listed |= kind;
            roster.emplace_back(component);
        }
    };
    enlist(m_ToStart, Component::StartCall);
    enlist(m_ToFixedStep, Component::FixedStepCall);
    enlist(m_ToUpdate, Component::UpdateCall);
    enlist(m_ToLateUpdate, Component::LateUpdateCall);
}

void Scene::RunPhase(FramePhase phase) {
    m_Phases[static_cast<size_t>(phase)].Raise();
    Settle();
}

void Scene::RunStarts() {
    Settle();
    while (!m_ToStart.empty()) {
        for (const auto& component : std::exchange(m_ToStart, {})) {
            if (!component)
                continue;
            // A component that is not live loses its place here but keeps StartCall in
            // m_FrameCalls, so that Enlist can list it again later.
            component->m_Listed &= ~Component::StartCall;
            if (component->IsLive()) {
                component->m_FrameCalls &= ~Component::StartCall;
                component->InvokeGuarded(&Component::OnStart);
            }
        }
        Settle();
    }
}

void Scene::RunFixedSteps() {
    // Whole steps are taken and the rest is carried over: with a fixed step of 0.02, a delta of
    // 0.05 gives two rounds and leaves 0.01 for the next frame.
    for (m_UnsteppedTime += m_Time.delta; m_UnsteppedTime >= FrameTime::k_FixedStep;
         m_UnsteppedTime -= FrameTime::k_FixedStep) {
        RunCalls(m_ToFixedStep, Component::FixedStepCall, &Component::OnFixedStep);
        RunPhase(FramePhase::FixedStep);
        m_Routines->Resume(RoutineRunner::Turn::FixedStep);
    }
}

void Scene::RunCalls(Roster& roster, Component::FrameCall kind, Component::LifecycleCall call) {
    RunStarts();
    for (size_t index = 0, count = roster.size(); index < count; ++index) {
        Component* component = roster[index].Get();
        if (component && component->IsLive() && !(component->m_FrameCalls & Component::StartCall))
            component->InvokeGuarded(call);
    }
    // Dropping an entry must also clear its m_Listed bit, or Enlist would take the component for
    // listed and not add it again.
    std::erase_if(roster, [kind](const Handle<Component>& component) {
        if (component && !component->IsLive())
            component->m_Listed &= ~kind;
        return !component || !component->IsLive();
    });
    Settle();
}

void Scene::Settle() {
    // Actions deferred by these actions go into the new, empty list and wait for the next Settle.
    for (const auto& action : std::exchange(m_Deferred, {}))
        Log::Guarded(action);
    while (!m_DeadComponents.empty() || !m_DeadObjects.empty()) {
        std::exchange(m_DeadComponents, {});
        // Reset one by one, since a vector promises no order for destroying its elements and
        // Dispose listed parents first.
        for (auto& object : std::exchange(m_DeadObjects, {}))
            object.reset();
    }
}

void Scene::DestroyDoomed() {
    while (!m_DoomedComponents.empty() || !m_DoomedObjects.empty()) {
        for (const auto& component : std::exchange(m_DoomedComponents, {})) {
            if (component)
                component->DestroyNow();
        }
        for (const auto& object : std::exchange(m_DoomedObjects, {})) {
            if (object)
                object->DestroyNow();
        }
    }
    Settle();
}

void Scene::Dispose(SceneObject& top) {
    std::vector<SceneObject*> family;
    bool busy = false;
    // The family is gathered while the links still hold, and all its handles are emptied before
    // the first destructor runs. One busy member keeps the whole family, as its code may still
    // reach the others.
    top.Visit([&](SceneObject& object) {
        family.push_back(&object);
        busy = busy || object.IsBusy();
        object.ExpireHandles();
        for (const auto& component : object.m_Components)
            component->ExpireHandles();
    });
    m_ObjectCount -= family.size();

    for (SceneObject* object : family) {
        object->m_Parent = object->m_FirstChild = object->m_LastChild = object->m_Next = object->m_Previous = nullptr;
        object->m_Space = nullptr;
        object->m_ChildCount = 0;
        object->m_Active = false;
    }
    // Parents go first, so that a controller's destructor still finds the widgets it built.
    for (SceneObject* object : family) {
        std::unique_ptr<SceneObject> owned(object);
        if (busy)
            m_DeadObjects.push_back(std::move(owned));
    }
}

void Scene::Dispose(std::unique_ptr<Component> component) {
    if (component && component->m_BusyCount > 0)
        m_DeadComponents.push_back(std::move(component));
}

} // namespace Quarn
