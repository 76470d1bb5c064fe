/*
 * Takes a component from construction to disposal and passes its coroutines to the scene's runner.
 * RefreshLive derives the live state from adoption, retirement, the enabled flag and the owner's
 * activity, and calls back only when it changes. Retire makes the closing calls once, and
 * DestroyNow then gives the component up to the scene.
 */
#include "engine/scene/Component.h"

#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "platform/Log.h"

namespace Quarn {

Component::Component() : m_Owner(SceneObject::TakeAdopter()) {}

Component::~Component() {
    // Only a constructor that threw leaves routines behind.
    StopRoutines();
}

Scene& Component::GetScene() const {
    return m_Owner.GetScene();
}

const FrameTime& Component::Time() const {
    return GetScene().Time();
}

void Component::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    RefreshLive();
}

void Component::Destroy() {
    GetScene().m_DoomedComponents.emplace_back(*this);
}

void Component::DestroyNow() {
    if (m_Retired)
        return;
    Scene& scene = GetScene();
    const SceneObject::Busy ownerBusy(m_Owner);
    // The closing calls run while handles to the component still resolve; only then do the handles
    // expire and the owner let go of it.
    Retire();
    ExpireHandles();
    scene.Dispose(m_Owner.Release(*this));
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (m_Retired || !m_Owner.IsActive())
        return {};
    m_HasRoutines = true;
    return GetScene().m_Routines->Start(*this, std::move(routine));
}

void Component::RestartRoutine(RoutineHandle& slot, Routine routine) {
    slot.Stop();
    RoutineHandle started = StartRoutine(std::move(routine));
    // The first step may itself have restarted the slot, and that later routine wins.
    if (slot.IsRunning())
        started.Stop();
    else
        slot = std::move(started);
}

void Component::StopRoutines() {
    if (m_HasRoutines) {
        m_HasRoutines = false;
        GetScene().m_Routines->StopAll(*this);
    }
}

void Component::InvokeGuarded(LifecycleCall call) {
    const Busy busy(*this);
    Log::Guarded([&] { (this->*call)(); });
}

void Component::RefreshLive() {
    const bool live = m_Adopted && !m_Retired && m_Enabled && m_Owner.IsActive();
    if (live == m_Live)
        return;
    // The state is stored before the callback, so an OnEnable that disables its own component sees
    // a change and gets OnDisable.
    m_Live = live;
    if (live)
        GetScene().Enlist(*this);
    InvokeGuarded(live ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Retire() {
    if (m_Retired)
        return;
    const Busy busy(*this);
    // Set first, so that the calls below cannot start routines, turn the component live or retire
    // it again.
    m_Retired = true;
    StopRoutines();
    RefreshLive();
    InvokeGuarded(&Component::OnDestroy);
}

} // namespace Quarn
