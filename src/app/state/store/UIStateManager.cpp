/*
 * Keeps the application's state records in one Parts object, lends them out read-only and raises a
 * static event carrying a record whenever a ForceSend method is called. The constructor fills in
 * starting values, then registers for dispatched payloads and subscribes to login, link sharing
 * and platform events, so all of these reach handlers on Parts. The first store to be built
 * becomes the current one, found through current(), until its destructor runs. OnStart then
 * launches the start routine, which needs the constructor's work to be done.
 */
#include "app/state/UIStateManager.h"

#include "app/state/store/StoreParts.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "platform/ApplicationEvents.h"
#include "platform/Log.h"
#include "services/projectserver/links/LinkSharingManager.h"
#include "services/projectserver/login/LoginManager.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"

namespace Quarn {

// The events are static, so listeners can subscribe before a store exists and would hear from
// whichever store raises them. Each state event passes the whole record, not the field that
// changed.
Event<UIStateData> UIStateManager::stateChanged;
Event<UISessionStateData> UIStateManager::sessionStateChanged;
Event<UIProjectStateData> UIStateManager::projectStateChanged;
Event<UIARStateData> UIStateManager::arStateChanged;
Event<UIWalkStateData> UIStateManager::walkStateChanged;
Event<UIDebugStateData> UIStateManager::debugStateChanged;
Event<ApplicationStateData> UIStateManager::applicationStateChanged;
Event<RoomConnectionStateData> UIStateManager::roomConnectionStateChanged;
Event<ExternalToolStateData> UIStateManager::externalToolChanged;
Event<DragStateData> UIStateManager::dragStateChanged;
Event<AnnotationData> UIStateManager::annotationDataChanged;
Event<> UIStateManager::loginSettingChanged;

namespace {

// Set by a constructor that finds it empty and cleared by the destructor of that same store. A
// store built while another is current leaves it alone.
Handle<UIStateManager> s_Current;

} // namespace

// The owner's m_Parts is still null while this runs, because Parts is being built to initialise
// it. The reference may be stored here, but nothing in this constructor may call back into the
// store.
UIStateManager::Parts::Parts(UIStateManager& owner, StoreServices given) : store(owner), services(std::move(given)) {}

// Throws instead of returning null, so code that may run without a store, such as during shutdown,
// has to ask HasCurrent() first.
UIStateManager& UIStateManager::current() {
    if (!s_Current)
        throw MissingObjectError("There is no state store");
    return *s_Current;
}

bool UIStateManager::HasCurrent() {
    return static_cast<bool>(s_Current);
}

UIStateManager::UIStateManager(StoreServices services) : m_Parts(std::make_unique<Parts>(*this, std::move(services))) {
    // The lambdas below capture this reference, which names the heap object owned by m_Parts. They
    // stay valid only while m_Parts keeps that same object, so it must not be replaced after
    // construction.
    Parts& parts = *m_Parts;
    if (!s_Current)
        s_Current = *this;

    // VR is always offered: the navigation switch tells the user when the headset's runtime is missing.
    parts.ui.deviceCapability = DeviceCapability::ARCapability | DeviceCapability::VRCapability;
    if (parts.services.supportsAsyncGPUReadback)
        parts.ui.deviceCapability = parts.ui.deviceCapability | DeviceCapability::SupportsAsyncGPUReadback;

    // Actions. A second store must not take the actions of the first.
    if (s_Current.Get() == this)
        Dispatcher::RegisterDefaultDispatcher(parts.dispatcher);
    // The records get their starting values before the callback is registered further down, so the
    // first payload to arrive finds them filled in.
    parts.ui.selectedProjectOption = RuntimeProject::Empty();
    parts.project.activeProject = RuntimeProject::Empty();
    parts.project.activeProjectThumbnail = nullptr;
    parts.room.localUser = NetworkUserData{};
    parts.application.qualityStateData = QualityState{};
    // A scene without RenderSettings is accepted: the quality level then keeps the value of a
    // default QualityState.
    if (const auto* render = GetScene().FindSystem<RenderSettings>())
        parts.application.qualityStateData.qualityLevel = render->QualityIndex();
    // The token is kept because the destructor needs it to unregister. A second store registers
    // with its own dispatcher as well, but since that one was not made the default above, static
    // Dispatch calls do not go to it.
    parts.dispatchToken = parts.dispatcher.Register([&parts](const Payload& payload) { parts.OnDispatch(payload); });

    // Streaming and the services.
    parts.useActorSystem = parts.services.bootstrapper && parts.services.bootstrapper->EnableExperimentalActorSystem;
    // Each service is optional. When one is null its subscriptions are left out and the rest of
    // the constructor goes on as usual.
    if (LoginManager* login = parts.services.loginManager.Get()) {
        // The subscriptions are gathered in serviceEvents, a member of Parts, so they are held by
        // the same object that their callbacks refer to.
        parts.serviceEvents +=
            login->userLoggedIn.Subscribe([&parts](const QuarnUser& user) { parts.OnUserLoggedIn(user); });
        parts.serviceEvents += login->userLoggedOut.Subscribe([&parts] { parts.OnUserLoggedOut(); });
        parts.serviceEvents += login->authenticationFailed.Subscribe(
            [&parts](const std::string& reason) { parts.OnAuthenticationFailed(reason); });
        parts.serviceEvents += login->linkSharingDetected.Subscribe(
            [&parts](const std::string& token) { parts.OnLinkSharingDetected(token); });
        parts.serviceEvents += login->openInViewerDetected.Subscribe(
            [&parts](const OpenInViewerInfo& info) { parts.OnOpenInViewerDetected(info); });
        parts.serviceEvents += login->accountSwitchRequested.Subscribe(
            [&parts](const std::string& currentUser) { parts.AskAccountSwitch(currentUser); });
    }
    if (LinkSharingManager* links = parts.services.linkSharingManager.Get()) {
        parts.serviceEvents += links->linkSharingProjectInfoEvent.Subscribe(
            [&parts](const QuarnProject& shared) { parts.OnLinkSharingProjectInfo(shared); });
        parts.serviceEvents += links->sharingLinkCreated.Subscribe(
            [&parts](const SharingLinkInfo& link) { parts.OnSharingLinkCreated(link); });
        parts.serviceEvents += links->projectInfoExceptionEvent.Subscribe(
            [&parts](SharedLinkException kind) { parts.OnProjectInfoException(kind); });
    }
    parts.arguments = ArgumentParser::Parse(parts.services.platform.launchArguments);
    if (const auto& events = parts.services.platform.events) {
        parts.serviceEvents +=
            events->pauseChanged.Subscribe([&parts](bool isPaused) { parts.OnApplicationPause(isPaused); });
        // The collaboration hook is looked up when the application quits, not now, because Hooks()
        // lets it be set or replaced after construction.
        parts.serviceEvents += events->quitting.Subscribe([&parts] {
            if (parts.hooks.collaboration)
                parts.hooks.collaboration->OnApplicationQuit();
        });
    }

    // Comes last, when the records, the dispatcher and the service subscriptions are all in place.
    parts.AwakeAnnotations();
}

// The callback is unregistered here in the body, while Parts still exists, because it holds a
// reference to Parts. DestroyAnnotations is also called by OnDestroy, so it can run twice on one
// store and has to put up with that.
UIStateManager::~UIStateManager() {
    m_Parts->DestroyAnnotations();
    m_Parts->dispatcher.Unregister(m_Parts->dispatchToken);
    // Only the current store clears the handle; destroying a second store leaves the first one
    // current.
    if (s_Current.Get() == this)
        s_Current = nullptr;
}

void UIStateManager::OnStart() {
    // Two different functions share this name: the one on Parts creates the routine, and the
    // store's own one runs it.
    StartRoutine(m_Parts->StartRoutine());
}

void UIStateManager::OnDestroy() {
    m_Parts->DestroyAnnotations();
    m_Parts->CancelStreamingIndicator();
}

// This getter and those below return references to the live records, so later changes show through
// them. A caller that wants to compare old with new has to take a copy.
const UIStateData& UIStateManager::stateData() const {
    return m_Parts->ui;
}
const UISessionStateData& UIStateManager::sessionStateData() const {
    return m_Parts->session;
}
const UIProjectStateData& UIStateManager::projectStateData() const {
    return m_Parts->project;
}
const UIARStateData& UIStateManager::arStateData() const {
    return m_Parts->ar;
}
const UIWalkStateData& UIStateManager::walkStateData() const {
    return m_Parts->walk;
}
const UIDebugStateData& UIStateManager::debugStateData() const {
    return m_Parts->debug;
}
const ApplicationStateData& UIStateManager::applicationStateData() const {
    return m_Parts->application;
}
const RoomConnectionStateData& UIStateManager::roomConnectionStateData() const {
    return m_Parts->room;
}
const ExternalToolStateData& UIStateManager::externalToolStateData() const {
    return m_Parts->tools;
}
const DragStateData& UIStateManager::dragStateData() const {
    return m_Parts->drag;
}
const AnnotationData& UIStateManager::annotationData() const {
    return m_Parts->annotations;
}

const StoreServices& UIStateManager::Services() const {
    return m_Parts->services;
}
StoreHooks& UIStateManager::Hooks() {
    return m_Parts->hooks;
}
Dispatcher& UIStateManager::dispatcher() {
    return m_Parts->dispatcher;
}

// Gives null once the tracker is gone. The shared pointer from lock() ends with this statement, so
// the raw pointer does not keep the tracker alive: callers should use it at once and not store it.
ISyncObjectBindingDatabase* UIStateManager::objectTracker() const {
    return m_Parts->objectTracker.lock().get();
}

// Returns a copy, and an id that no user has gives a default UserIdentity instead of an error.
UserIdentity UIStateManager::GetUserIdentityFromSession(const std::string& matchmakerId) const {
    return m_Parts->session.sessionState.FindIdentity(matchmakerId);
}

// Raises the event even when the new display data equals the old, as nothing is compared here.
void UIStateManager::UpdateDisplayData(const DisplayData& display) {
    m_Parts->ui.display = display;
    ForceSendStateChangedEvent();
}

void UIStateManager::DestroyPlacementRules() {
    // The handle is emptied before the object is destroyed, so code that runs during the
    // destruction already finds no rules, and a second call does nothing.
    if (SceneObject* rules = std::exchange(m_Parts->rulesObject, nullptr).Get())
        rules->DestroyNow();
}

void UIStateManager::OnBadVRConfiguration(bool disconnected, std::function<void()> onDismiss) {
    // Starting from the default popup means that the fields not set below, such as the buttons in
    // the missing setup case, keep their default values.
    ModalPopupData data = m_Parts->DefaultModal();
    if (disconnected) {
        data.title = "Disconnected VR Device detected";
        data.text = "Please connect your OpenXR compatible VR device before switching to VR navigation mode.";
        data.negativeText = "Dismiss";
        // An empty onDismiss is replaced by a function that does nothing, so the popup gets a
        // callback that can be called without a check.
        data.negativeCallback = onDismiss ? std::move(onDismiss) : [] {};
    } else {
        data.title = "Missing OpenXR Setup";
        data.text = "Please setup an OpenXR compatible VR device before switching to VR navigation mode.";
    }
    m_Parts->DisplayModal(std::move(data));
}

void UIStateManager::TryConsumeInteropRequest() {
    m_Parts->TryConsumeInteropRequest();
}

// Like the other methods of this group, it raises its event without checking whether the record
// changed. Code that edits a record calls it once the edits are complete, so that listeners do not
// see a half-changed record.
void UIStateManager::ForceSendStateChangedEvent() {
    stateChanged.Raise(m_Parts->ui);
}
void UIStateManager::ForceSendProjectStateChangedEvent() {
    projectStateChanged.Raise(m_Parts->project);
}
void UIStateManager::ForceSendARStateChangedEvent() {
    arStateChanged.Raise(m_Parts->ar);
}
void UIStateManager::ForceExternalToolChangedEvent() {
    externalToolChanged.Raise(m_Parts->tools);
}
void UIStateManager::ForceSendApplicationChangedEvent() {
    applicationStateChanged.Raise(m_Parts->application);
}
void UIStateManager::ForceSendAnnotationChangedEvent() {
    annotationDataChanged.Raise(m_Parts->annotations);
}
void UIStateManager::ForceSendSessionStateChangedEvent() {
    sessionStateChanged.Raise(m_Parts->session);
}
void UIStateManager::ForceSendConnectionChangedEvent() {
    roomConnectionStateChanged.Raise(m_Parts->room);
}
void UIStateManager::ForceSendWalkStateChangedEvent() {
    walkStateChanged.Raise(m_Parts->walk);
}
void UIStateManager::ForceSendDebugStateChangedEvent() {
    debugStateChanged.Raise(m_Parts->debug);
}

// Gives write access without telling anyone. After an edit, ForceSendSessionStateChangedEvent has
// to be called for listeners to hear of it; for EditRoom the matching call is
// ForceSendConnectionChangedEvent.
SessionState& UIStateManager::EditSession() {
    return m_Parts->session.sessionState;
}
RoomConnectionStateData& UIStateManager::EditRoom() {
    return m_Parts->room;
}

} // namespace Quarn
