/*
 * Takes the store from one open project to the next and back to none. Opening first closes what
 * was open, publishes the new project to the UI, then starts streaming over either the actor graph
 * or the viewer pipeline, as useActorSystem says. An exception on the way ends in a popup, a close
 * and the landing screen. Closing stops the streaming before it empties the project state, and it
 * can be called with nothing open, so sign-out and failure handling use it freely. Thumbnails,
 * toolbars, dialogs and modal popups are handled here as well, since opening and closing reset
 * them.
 */
#include "app/state/interfaces/NavigationInterfaces.h"
#include "app/state/interfaces/ShellInterfaces.h"
#include "app/state/store/StoreParts.h"
#include "core/Errors.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "platform/Log.h"
#include "platform/Process.h"
#include "services/sync/ConnectionException.h"
#include "streaming/actors/ActorRunner.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"

#include "touch_ui/popups/PopUpManager.h"

namespace Quarn {

void UIStateManager::Parts::OpenProject(const RuntimeProjectPtr& opened) {
    // Checked before anything is touched: a null or empty project throws while the current one is
    // still open and streaming.
    if (!opened || opened == RuntimeProject::Empty())
        throw PayloadError(ActionTypes::OpenProject);
    CloseProject();
    CloseAllDialogs();
    ActivateARSession(true);

    project.activeProject = opened;
    SessionState& state = session.sessionState;
    // A project outside the known rooms gets a room of its own with no users yet. CloseProject
    // removes it again by its server id.
    if (!state.FindRoom(opened->serverProjectId()))
        state.linkSharedProjectRoom = {opened, {}};
    ShowStatus("Opening " + opened->name() + "...");
    // Until the model streams, which may wait for its server to answer.
    ui.progressData = {.progressState = ProgressState::PendingIndeterminate, .message = "Opening..."};
    store.ForceSendStateChangedEvent();

    project.activeProjectThumbnail = hooks.thumbnails ? hooks.thumbnails->LoadThumbnailForProject(*opened) : nullptr;
    store.ForceSendProjectStateChangedEvent();

    try {
        // The project is already active here, because handlers that streaming sets off test
        // HasOpenProject.
        if (useActorSystem)
            StartActorStreaming(opened);
        else
            StartPipelineStreaming(opened);

        SetUseTexture(ui.sceneOptionData.enableTexture);
        // Takes the value from the running graph or pipeline, so the light option shows what is
        // really streamed.
        ui.sceneOptionData.enableLightData = ReadLights();
        if (SceneObject* boxes = services.boundingBoxRoot.Get())
            boxes->SetActive(true);
        ApplyStreamingSettingsOnOpen();

        ResetToolBars();
        ResetExternalTools();
        ui.navigationState.EnableAllNavigation(true);
        ui.settingsToolStateData = SettingsToolStateData::defaultData();
        store.ForceSendStateChangedEvent();
        store.ForceSendDebugStateChangedEvent();

        // Joined last, so a project whose streaming failed to start does not enter its room.
        JoinRoomOf(*opened);
        OnProjectOpenedAnnotation(opened);
    } catch (...) {
        Log::Exception(fmt::format("The project {} could not be opened", opened->name()));
        FailOpen(std::current_exception());
    }
}

// Rethrows the error to sort it by type, so it must not be null. OpenProject calls this for
// failures during the open, the pipeline's openFailed event for those that come later.
void UIStateManager::Parts::FailOpen(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ConnectionException& connection) {
        ShowConnectionFailed(connection);
    } catch (...) {
        ModalPopupData data = DefaultModal();
        data.title = "Processing Error";
        data.text = "An error occured while processing the Morvane model: " + ErrorMessage(InnermostError(error));
        DisplayModal(std::move(data));
    }
    // Closed, the project's row can try again.
    CloseProject();
    ui.activeDialog = DialogType::LandingScreen;
    store.ForceSendStateChangedEvent();
}

// Returns at once when nothing is open. After Logout has closed the project, for example, the call
// in OnUserLoggedOut does nothing.
void UIStateManager::Parts::CloseProject() {
    if (!project.HasOpenProject())
        return;
    // Held here because the server id is still needed below, after activeProject has become the
    // empty project.
    const RuntimeProjectPtr closed = project.activeProject;
    ShowStatus("Closing " + closed->name() + "...");
    if (useActorSystem && services.bootstrapper) {
        // Left running, the graph would keep the model in the scene and go on following its server.
        bridgeEvents.Clear();
        ActorRunner::Of(services.bootstrapper->Hook()).Shutdown();
    } else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get()) {
        pipeline->CloseProject();
    }
    // The model's scene objects go at the end of this frame, and what the renderer keeps of them in the next ones.
    ReturnFreeMemoryAfterFrame();
    store.RestartRoutine(returnMemoryOfClosed, ReturnMemoryOfClosed());
    // A picture taken now would be of the next project, or of none.
    delayedThumbnail.Stop();
    // Otherwise the pending countdown could run out during the next project and end that one's
    // progress display.
    CancelStreamingIndicator();

    ui.toolbarsEnabled = false;
    ui.navigationState.EnableAllNavigation(false);
    ui.progressData.progressState = ProgressState::NoPendingRequest;
    store.ForceSendStateChangedEvent();

    project.activeProject = RuntimeProject::Empty();
    project.activeProjectThumbnail = nullptr;
    project.objectSelectionInfo = {};
    store.ForceSendProjectStateChangedEvent();

    if (IMatchmakerManager* matchmaker = Matchmaker())
        matchmaker->LeaveRoom();
    SessionState& state = session.sessionState;
    // Only the closed project's own link is dropped; a link to another room stays.
    if (state.linkSharedProjectRoom.IsRoomOf(closed->serverProjectId()))
        state.linkSharedProjectRoom = {};
}

Routine UIStateManager::Parts::ReturnMemoryOfClosed() {
    // The scene destroys the model's objects at the end of the frame of the close, and the renderer drops its copies
    // of their meshes when it next takes in the scene's changes, in the frame after.
    co_await NextFrame{};
    co_await NextFrame{};
    ReturnFreeMemoryAfterFrame();
}

void UIStateManager::Parts::CloseAllDialogs() {
    ui.activeDialog = DialogType::None;
    ui.activeSubDialog = DialogType::None;
    ui.activeOptionDialog = OptionDialogType::None;
    store.ForceSendStateChangedEvent();
}

// Turns the toolbars back on after CloseProject turned them off, with orbiting as the active tool.
void UIStateManager::Parts::ResetToolBars() {
    ui.toolbarsEnabled = true;
    ui.toolState.activeTool = ToolType::OrbitTool;
    ui.toolState.orbitType = OrbitType::OrbitAtPoint;
    ui.activeToolbar = ToolbarType::OrbitSidebar;
    store.ForceSendStateChangedEvent();
}

void UIStateManager::Parts::ResetExternalTools() {
    tools.measureToolStateData.toolState = false;
    tools.annotationUIData.toolState = AnnotationUIData::ToolState::Off;
    store.ForceExternalToolChangedEvent();
}

// Shaders have no boolean global here, so the flag travels as a float: 1 for on, 0 for off.
void UIStateManager::Parts::SetUseTexture(bool isOn) {
    store.GetScene().System<RenderSettings>().globals.SetFloat("_UseTexture", isOn ? 1.0f : 0.0f);
}

void UIStateManager::Parts::ScheduleThumbnail() {
    // A new call restarts the wait, so calls at 0.0, 0.4 and 0.8 seconds give one picture at about
    // 1.8.
    store.RestartRoutine(delayedThumbnail, After(Seconds{1}, [this] {
                             // Tested when the second is over, not when it begins, as the project
                             // or the hook may have gone meanwhile.
                             if (!project.HasOpenProject() || !hooks.thumbnails)
                                 return;
                             project.activeProjectThumbnail = hooks.thumbnails->CaptureActiveProjectThumbnail(project);
                             store.ForceSendProjectStateChangedEvent();
                         }));
}

void UIStateManager::Parts::ShowConnectionFailed(const std::exception& error) {
    ModalPopupData data = DefaultModal();
    data.title = "Connection Failed";
    data.text = error.what();
    data.positiveText = "Close";
    DisplayModal(std::move(data));
}

PopUpManager& UIStateManager::popUpManager() const {
    return *m_Parts->services.popUpManager;
}

// Callers start from this data and overwrite only the texts they need, then hand it to
// DisplayModal.
ModalPopupData UIStateManager::Parts::DefaultModal() const {
    return services.popUpManager->GetModalPopUpData();
}

void UIStateManager::Parts::DisplayModal(ModalPopupData data) const {
    services.popUpManager->DisplayModalPopUp(std::move(data));
}

} // namespace Quarn
