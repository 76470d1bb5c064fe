/*
 * Carries out the actions dispatched to the store. OnDispatch reads the payload as the type that
 * belongs to the action, writes a record or calls a service or hook, and raises the event of the
 * record concerned. Longer actions go to helpers, some of which are defined below it and work on
 * the same records. Several hooks, scene roots and managers may be absent, and the steps that need
 * them are then skipped. Where a step compares old and new values, it must run before the record
 * is overwritten.
 */
#include "app/state/SunStudyTexts.h"
#include "app/state/interfaces/CollaborationInterfaces.h"
#include "app/state/interfaces/ISunStudyTarget.h"
#include "app/state/interfaces/NavigationInterfaces.h"
#include "app/state/interfaces/ShellInterfaces.h"
#include "app/state/store/StoreParts.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "platform/DeviceServices.h"
#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/login/LoginManager.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/picking/SpatialSelector.h"
#include "touch_ui/popups/PopUpManager.h"

namespace Quarn {

namespace {

/// A row whose data is an object: missing data passes as none, but data of another type is refused.
template <class T>
std::shared_ptr<T> ObjectOf(const Payload& payload) {
    // With empty data SetObjectPicker clears the picker, while DownloadProject and RemoveProject
    // turn the null into a PayloadError.
    return payload.Data.IsEmpty() ? nullptr : payload.As<std::shared_ptr<T>>();
}

} // namespace

void UIStateManager::Parts::OnDispatch(const Payload& payload) {
    using A = ActionTypes;
    // One shorthand for each record's event. A case that changes two records has to raise both
    // events, as ResetHomeView does.
    const auto raiseUI = [this] { store.ForceSendStateChangedEvent(); };
    const auto raiseProject = [this] { store.ForceSendProjectStateChangedEvent(); };
    const auto raiseSession = [this] { store.ForceSendSessionStateChangedEvent(); };
    const auto raiseAR = [this] { store.ForceSendARStateChangedEvent(); };
    const auto raiseWalk = [this] { store.ForceSendWalkStateChangedEvent(); };
    const auto raiseDebug = [this] { store.ForceSendDebugStateChangedEvent(); };
    const auto raiseTools = [this] { store.ForceExternalToolChangedEvent(); };

    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out an action without a case.
    switch (payload.ActionType) {
    case A::Login:
        // Set before Login() is called, so that a state which the login sets during the call is
        // not overwritten.
        session.sessionState.loggedState = LoginState::LoggingIn;
        services.loginManager->Login();
        raiseSession();
        break;
    case A::Logout:
        Logout();
        break;
    case A::OpenURL:
        if (services.platform.browser)
            services.platform.browser->Open(payload.As<std::string>());
        break;
    case A::SetToolState:
        // The payload replaces the whole tool state, the followed user included, so a sender that
        // means to change one option must start from the current state.
        ui.toolState = payload.As<ToolState>();
        raiseUI();
        break;
    case A::SetSettingsToolState:
        ui.settingsToolStateData = payload.As<SettingsToolStateData>();
        raiseUI();
        break;
    case A::OpenDialog:
        ui.activeDialog = payload.As<DialogType>();
        // A sub-dialog belongs to the dialog that was open before, so it closes with the change.
        // OpenSubDialog leaves the main dialog as it is.
        ui.activeSubDialog = DialogType::None;
        raiseUI();
        break;
    case A::CloseAllDialogs:
        CloseAllDialogs();
        break;
    case A::ResetToolbars:
        ResetToolBars();
        break;
    case A::SetDialogMode:
        ui.dialogMode = payload.As<DialogMode>();
        raiseUI();
        break;
    case A::SetHelpModeID:
        ui.helpModeEntryId = payload.As<HelpModeEntryID>();
        raiseUI();
        break;
    case A::SetStatusMessage:
        ShowStatus(payload.As<std::string>());
        break;
    case A::SetStatusWithType: {
        const auto& message = payload.As<StatusMessageData>();
        ShowStatus(message.text, message.type);
        break;
    }
    case A::SetStatusInstructionMode:
        hooks.messages->SetInstructionMode(payload.As<bool>());
        break;
    case A::ClearStatus:
        ClearStatus();
        break;
    case A::RefreshProjectList:
        // Announced before the refresh starts, so that listeners see the waiting state ahead of
        // anything the refresh brings.
        session.sessionState.projectListState = ProjectListState::AwaitingUserData;
        raiseSession();
        services.pipelineFactory->RefreshProjects();
        ui.progressData = {.progressState = ProgressState::PendingIndeterminate};
        raiseUI();
        break;
    case A::OpenProject:
        // The payload is a whole project record, but only its active project is used.
        OpenProject(payload.As<UIProjectStateData>().activeProject);
        break;
    case A::CloseProject:
        CloseProject();
        break;
    case A::DownloadProject:
    case A::RemoveProject: {
        const RuntimeProjectPtr target = ObjectOf<RuntimeProject>(payload);
        // There is nothing to download or delete without a project, so the action is refused
        // before the factory is called.
        if (!target)
            throw PayloadError(payload.ActionType);
        const bool isDownload = payload.ActionType == A::DownloadProject;
        const bool started = isDownload ? services.pipelineFactory->DownloadProject(target)
                                        : services.pipelineFactory->DeleteProjectLocally(target);
        // The factory answers false when it does not take the job on, and the user is told so in a
        // pop-up.
        if (!started) {
            ModalPopupData data = DefaultModal();
            data.title = isDownload ? "Download Not Started" : "Delete Not Started";
            data.text = fmt::format("{} cannot be {} while another download or delete is running. Try again when it "
                                    "has finished.",
                                    target->name(), isDownload ? "downloaded" : "deleted");
            DisplayModal(std::move(data));
            // Leaves before the progress data is touched, so that no pending indicator is set for
            // work that did not begin.
            return;
        }
        ui.progressData = {.progressState = ProgressState::PendingIndeterminate};
        raiseUI();
        break;
    }
    case A::OpenOptionDialog:
        ui.activeOptionDialog = payload.As<OptionDialogType>();
        raiseUI();
        break;
    case A::SetOptionProject:
        ui.selectedProjectOption = ObjectOf<RuntimeProject>(payload);
        // The index counts changes to one project's local copy, so it starts again from 0 with
        // each project set here.
        ui.projectOptionIndex = 0;
        raiseUI();
        break;
    case A::SetProjectSortMethod:
        project.projectSortData = payload.As<ProjectListSortData>();
        raiseProject();
        break;
    case A::SetActiveToolbar:
        ui.activeToolbar = payload.As<ToolbarType>();
        raiseUI();
        break;
    case A::SetObjectPicker: {
        auto picker = ObjectOf<SpatialSelector>(payload);
        // This has to come before the move below, which leaves the local pointer empty. Listeners
        // thus receive a picker that has already been through GiveModelPicker.
        if (picker)
            GiveModelPicker(*picker);
        project.objectPicker = std::move(picker);
        raiseProject();
        break;
    }
    case A::SelectObjects:
        // Stored first, because the collaboration hook is given the store's own copy. The hook
        // hears of the selection before the project listeners do.
        project.objectSelectionInfo = payload.As<ObjectSelectionInfo>();
        if (hooks.collaboration)
            hooks.collaboration->SetNetworkSelected(project.objectSelectionInfo);
        raiseProject();
        break;
    case A::SetBimGroup:
        ui.bimGroup = payload.As<std::string>();
        raiseUI();
        break;
    case A::SetBimSearch:
        project.bimSearchString = payload.As<std::string>();
        raiseProject();
        break;
    case A::SetLandingScreenFilter:
        ui.landingScreenFilterData = payload.As<ProjectListFilterData>();
        raiseUI();
        break;
    case A::OpenSubDialog:
        ui.activeSubDialog = payload.As<DialogType>();
        raiseUI();
        break;
    case A::SetProgressIndicator:
        ui.progressData = payload.As<ProgressData>();
        raiseUI();
        break;
    case A::SetSync:
        // SetSync runs while ui.syncEnabled still has its old value; the new one is stored and
        // announced afterwards.
        SetSync(payload.As<bool>());
        ui.syncEnabled = payload.As<bool>();
        raiseUI();
        break;
    case A::Teleport: {
        const Vec3 target = payload.As<Vec3>();
        project.teleportTarget = target;
        raiseProject();
        // The target is in the record only while the event above is raised. Cleared without
        // another event, it cannot make a later project event repeat the teleport.
        project.teleportTarget.reset();
        // In VR the target is also queued with the teleporter, in addition to the project event.
        if (ui.navigationState.navigationMode == NavigationMode::VR && hooks.vrTeleporter)
            hooks.vrTeleporter->QueueTeleport(target);
        break;
    }
    case A::FinishTeleport:
        // This is the walk record's state, not the AR record's field of the same name. EnableWalk
        // puts it at Init, and the end of a teleport moves it on to Started.
        walk.instructionUIState = InstructionUIState::Started;
        raiseWalk();
        break;
    case A::Cancel:
        ui.operationCancelled = payload.As<bool>();
        raiseUI();
        break;
    case A::EnableWalk:
        walk.instructionUIState = InstructionUIState::Init;
        walk.walkEnabled = payload.As<bool>();
        // The instruction is made once and kept. DisableWalk does not drop it, so walking that is
        // enabled again uses the same object.
        if (!walk.instruction && hooks.walkInstructions)
            walk.instruction = hooks.walkInstructions->CreateWalkInstruction();
        raiseWalk();
        break;
    case A::DisableWalk:
        walk.walkEnabled = false;
        raiseWalk();
        break;
    case A::BeginDrag:
    case A::OnDrag:
    case A::EndDrag:
        // The three drag actions share one path. The action type is not passed on, so listeners
        // have only the drag data to go by.
        drag = payload.As<DragStateData>();
        store.dragStateChanged.Raise(drag);
        break;
    case A::SetVisibleFilter:
        SetVisibleFilter(payload.As<FilterItemInfo>());
        break;
    case A::SetHighlightFilter:
        ToggleHighlight(payload.As<HighlightFilterInfo>());
        break;
    case A::SetFilterGroup:
        ui.filterGroup = payload.As<std::string>();
        raiseUI();
        // The callback captures only this, not the local raiseProject, so it does not depend on
        // OnDispatch still running when the items arrive. Until then the record keeps the values
        // of the former group.
        FetchFilterItems(ui.filterGroup, [this](std::vector<FilterItemInfo> items) {
            project.filterItemInfos = std::move(items);
            store.ForceSendProjectStateChangedEvent();
        });
        break;
    case A::SetFilterSearch:
        project.filterSearchString = payload.As<std::string>();
        raiseProject();
        break;
    case A::SetViewOption: {
        const auto& options = payload.As<SceneOptionData>();
        // The options are compared with the stored record, so they are applied before it is
        // replaced. If texture stays on and the lights go from off to on, only SetLights(true) is
        // called.
        if (options.enableTexture != ui.sceneOptionData.enableTexture)
            SetUseTexture(options.enableTexture);
        if (options.enableLightData != ui.sceneOptionData.enableLightData)
            SetLights(options.enableLightData);
        ui.sceneOptionData = options;
        raiseUI();
        break;
    }
    case A::SetSkybox:
    case A::SetClimateOption:
        // The whole record is replaced, so the payload must also carry the current values of the
        // options that it does not mean to change.
        ui.sceneOptionData = payload.As<SceneOptionData>();
        raiseUI();
        break;
    case A::SetSunStudy:
        ApplySunStudy(payload.As<SunStudyData>());
        break;
    case A::SetSunStudyMode: {
        const bool isStatic = payload.As<bool>();
        // Choosing the current mode again does not fetch the angles a second time, but the UI
        // event is still raised.
        if (isStatic != ui.sunStudyData.isStaticMode) {
            // Static mode starts where the sun stands, so that it does not jump.
            if (isStatic && hooks.sunStudy) {
                const ISunStudyTarget::Angles angles = hooks.sunStudy->CurrentAngles();
                ui.sunStudyData.altitude = angles.altitude;
                ui.sunStudyData.azimuth = angles.azimuth;
            }
            // The mode is set before the record is handed over, so that the target receives the
            // mode and its starting angles together.
            ui.sunStudyData.isStaticMode = isStatic;
            if (hooks.sunStudy)
                hooks.sunStudy->SetSunStudyData(ui.sunStudyData);
        }
        raiseUI();
        break;
    }
    case A::SetCameraOption: {
        const auto& options = payload.As<CameraOptionData>();
        // A payload with a different view type changes that field alone, and its other values are
        // ignored. The whole record is taken only when the view type is the same as before.
        if (options.cameraViewType != ui.cameraOptionData.cameraViewType)
            ui.cameraOptionData.cameraViewType = options.cameraViewType;
        else
            ui.cameraOptionData = options;
        raiseUI();
        break;
    }
    case A::SetJoystickOption:
        ui.cameraOptionData = payload.As<CameraOptionData>();
        raiseUI();
        break;
    case A::SetNavigationState:
        ApplyNavigationState(payload.As<NavigationState>());
        break;
    case A::LoadScene:
        LoadScene(payload.As<std::string>());
        break;
    case A::UnloadScene: {
        const auto& path = payload.As<std::string>();
        auto& loader = store.GetScene().System<SceneLoader>();
        // An empty path, or one that is not loaded, is passed over. LoadScene makes the opposite
        // check.
        if (!path.empty() && loader.IsLoaded(path))
            loader.Unload(path);
        break;
    }
    case A::ResetHomeView: {
        // The home pose goes into the project record and the view type into the UI record. Both
        // are written before either event is raised, so neither set of listeners sees half of the
        // reset.
        const CameraTransformInfo pose = hooks.orbit->ResetCamera();
        ui.cameraOptionData.cameraViewType = CameraViewType::Default;
        project.cameraTransformInfo = pose;
        raiseUI();
        raiseProject();
        break;
    }
    case A::SetStatsInfo:
        debug.statsInfoData = payload.As<StatsInfoData>();
        raiseDebug();
        break;
    case A::SetDebugOptions:
        debug.debugOptionsData = payload.As<DebugOptionsData>();
        raiseDebug();
        break;
    case A::SetTheme:
        ui.themeName = payload.As<std::string>();
        raiseUI();
        break;
    case A::SetDisplay:
        ui.display = payload.As<DisplayData>();
        raiseUI();
        break;
    case A::SetQuality:
        application.qualityStateData = payload.As<QualityState>();
        store.ForceSendApplicationChangedEvent();
        break;
    case A::SetSpatialPriorityWeights:
        SetSpatialWeights(payload.As<Vec3>());
        break;
    case A::SetDebugBoundingBoxMaterials:
        SetDebugMaterials(payload.As<bool>());
        break;
    case A::SetCulling:
        SetCulling(payload.As<bool>());
        break;
    case A::SetStaticBatching:
        SetStaticBatching(payload.As<bool>());
        break;
    case A::SetARMode:
        ar.arMode = payload.As<ARMode>();
        raiseAR();
        break;
    case A::EnableAR: {
        const bool isOn = payload.As<bool>();
        // Turning AR off undoes what placement did to the model. The scale in the UI record and
        // the scale of the placement root go back to 1 together, as they must agree.
        if (!isOn) {
            ui.modelScale = ArchitectureScale::OneToOne;
            if (SceneObject* placement = services.placementRoot.Get()) {
                placement->SetLocalScale(Vec3(1));
                placement->SetLocalPosition(Vec3(0));
                placement->SetLocalRotation(k_NoRotation);
            }
            // Only the position of these two roots is reset. Either may be missing, and the other
            // is still moved.
            for (SceneObject* root : {services.modelRoot.Get(), services.boundingBoxRoot.Get()}) {
                if (root)
                    root->SetLocalPosition(Vec3(0));
            }
            raiseUI();
        }
        ar.arEnabled = isOn;
        raiseAR();
        break;
    }
    case A::SetInstructionUIState:
        ar.instructionUIState = payload.As<InstructionUIState>();
        raiseAR();
        // A thumbnail is scheduled only once the instructions are completed, no request is pending
        // and a project is open. Completing them while progress is still shown schedules none
        // here.
        if (ar.instructionUIState == InstructionUIState::Completed &&
            ui.progressData.progressState == ProgressState::NoPendingRequest && project.HasOpenProject())
            ScheduleThumbnail();
        break;
    case A::SetInstructionUI:
        ar.currentInstructionUI = ObjectOf<IInstructionUI>(payload);
        raiseAR();
        break;
    case A::ShowModel: {
        const bool isShown = payload.As<bool>();
        if (SceneObject* root = services.modelRoot.Get())
            root->SetActive(isShown);
        // Showing the model ends the boxes-only display, but hiding it does not start that
        // display. ShowBoundingBoxModel sets it both ways.
        if (isShown)
            SetBoundingBoxesOnly(false);
        break;
    }
    case A::ShowBoundingBoxModel: {
        const bool isShown = payload.As<bool>();
        if (SceneObject* root = services.boundingBoxRoot.Get())
            root->SetActive(isShown);
        SetBoundingBoxesOnly(isShown);
        break;
    }
    case A::SetModelScale: {
        const auto scale = payload.As<ArchitectureScale>();
        ui.modelScale = scale;
        // The enum's value is the denominator: OneToOneHundred gives 1 / 100 = 0.01, so a length
        // of 20 is shown as 0.2. The cast keeps this from being an integer division, which would
        // give 0 for every scale but 1:1.
        if (SceneObject* placement = services.placementRoot.Get())
            placement->SetLocalScale(Vec3(1.0f / static_cast<float>(scale)));
        raiseUI();
        break;
    }
    case A::SetModelRotation:
        // The turn is added to the present rotation, so the same payload sent twice turns the
        // model twice. The rotation is kept only in the scene object, and no event is raised.
        if (SceneObject* placement = services.placementRoot.Get())
            placement->SetLocalRotation(placement->LocalRotation() * FromEuler(payload.As<Vec3>()));
        break;
    case A::SetPlacementRules:
        ApplyPlacementRules(payload.As<PlacementRule>());
        break;
    case A::SetARToolState:
        ar.arToolStateData = payload.As<ARToolStateData>();
        raiseAR();
        break;
    case A::SetPlacementState:
        ar.placementStateData = payload.As<ARPlacementStateData>();
        raiseAR();
        break;
    case A::SetPrivateMode:
        ApplyPrivateMode(payload.As<bool>());
        break;
    case A::FollowUser:
        // The payload is passed on whole, because empty data has a meaning here: stop following.
        ApplyFollowUser(payload);
        break;
    case A::EnableVR: {
        const bool isOn = payload.As<bool>();
        ui.VREnable = isOn;
        raiseUI();
        // Depth culling is switched off while VR is on, and on again afterwards. A device without
        // the readback capability keeps its setting.
        if (HasFlag(ui.deviceCapability, DeviceCapability::SupportsAsyncGPUReadback))
            SetDepthCulling(!isOn);
        break;
    }
    case A::SetUserInfo:
        ui.SelectedUserData = payload.As<UserInfoDialogData>();
        raiseUI();
        break;
    case A::ToggleUserMicrophone:
        ApplyToggleMicrophone(payload.As<std::string>());
        break;
    case A::ResetExternalTools:
        ResetExternalTools();
        break;
    case A::SetMeasureToolOptions:
        tools.measureToolStateData = payload.As<MeasureToolStateData>();
        raiseTools();
        break;
    case A::SetAnnotationUIToolOptions:
        tools.annotationUIData = payload.As<AnnotationUIData>();
        raiseTools();
        break;
    case A::SetLoginSetting:
        // The pointer leads into the payload's data, so it may be used only during this call. A
        // null pointer, as in the next case, asks for the stored setting to be deleted.
        ApplyLoginSetting(&payload.As<EnvironmentInfo>());
        break;
    case A::DeleteCloudEnvironmentSetting:
        ApplyLoginSetting(nullptr);
        break;
    case A::SetLinkSharePermission:
        session.sessionState.linkSharePermission = payload.As<LinkPermission>();
        raiseSession();
        break;
    case A::CreateAnnotationsTopic:
        // This and the annotation cases that follow do nothing while there is no manager; the
        // payload is not even read. They raise no event themselves.
        if (annotationManager)
            annotationManager->CreateAnnotationTopic(payload.As<CreateAnnotationTopicData>());
        break;
    case A::EditAnnotationsTopic:
        if (annotationManager)
            annotationManager->EditAnnotationTopic(payload.As<EditAnnotationTopicData>());
        break;
    case A::CreateAnnotationsComment:
        if (annotationManager)
            annotationManager->CreateAnnotationComment(payload.As<CreateAnnotationCommentData>());
        break;
    case A::EditAnnotationsComment:
        if (annotationManager)
            annotationManager->EditAnnotationComment(payload.As<EditAnnotationCommentData>());
        break;
    case A::DeleteAnnotationsComment:
        if (annotationManager)
            annotationManager->DeleteAnnotationComment(payload.As<DeleteAnnotationCommentData>());
        break;
    case A::ResolveAnnotationsTopic:
        if (annotationManager)
            annotationManager->ResolveAnnotationTopic(payload.As<ResolveAnnotationTopicData>());
        break;
    case A::UnresolveAnnotationsTopic:
        if (annotationManager)
            annotationManager->UnresolveAnnotationTopic(payload.As<UnresolveAnnotationTopicData>());
        break;
    case A::DeleteAnnotationsTopic:
        if (annotationManager)
            annotationManager->DeleteAnnotationTopic(payload.As<DeleteAnnotationTopicData>());
        break;
    // These actions are accepted without any effect. They are listed because the switch has no
    // default.
    case A::SelectTool:
    case A::SelectOrbitType:
    case A::SetNavigationOption:
    case A::None:
    case A::Failure:
        break;
    }
}

// The new mode is compared with the stored one, so the record is written last. The instruction
// step returns to 0 only on entering AR; a change within AR keeps it.
void UIStateManager::Parts::ApplyNavigationState(const NavigationState& state) {
    if (state.navigationMode == NavigationMode::AR && ui.navigationState.navigationMode != NavigationMode::AR)
        ar.instructionUIStep = 0;
    // This holds for every mode but AR, whatever the mode before it was: the scale in the record
    // is 1:1 and boxes-only display is off.
    if (state.navigationMode != NavigationMode::AR) {
        ui.modelScale = ArchitectureScale::OneToOne;
        if (SceneObject* boxes = services.boundingBoxRoot.Get())
            boxes->SetActive(true);
        SetBoundingBoxesOnly(false);
    }
    ui.navigationState = state;
    store.ForceSendStateChangedEvent();
}

// Keeps at most one rules object, that of the current rule. An unchanged rule only wakes the
// existing object, and no event is raised because the record stays the same.
void UIStateManager::Parts::ApplyPlacementRules(PlacementRule rule) {
    if (rulesObject && rule == ar.placementStateData.placementRule) {
        if (rule != PlacementRule::None)
            rulesObject->SetActive(true);
        return;
    }
    ar.placementStateData.placementRule = rule;
    if (SceneObject* old = rulesObject.Get())
        old->Destroy();
    // Cleared at once, because the branch below may make no new object, and the handle must not go
    // on naming the destroyed one.
    rulesObject = nullptr;
    // Without a bounding box root the rule is recorded but no object is made. As the handle is
    // then empty, a later call with the same rule passes the check at the top and tries again.
    if (rule != PlacementRule::None && services.boundingBoxRoot) {
        SceneObject& made = hooks.placementRules->Instantiate(rule, *services.boundingBoxRoot);
        made.SetParent(nullptr);
        // Set after the object is detached: without a parent its local scale is its world scale,
        // so it has full size however the model is scaled.
        made.SetLocalScale(Vec3(1));
        made.SetActive(true);
        rulesObject = made;
    }
    store.ForceSendARStateChangedEvent();
}

// Only a real change of mode touches the connection; repeating the current mode just raises the
// event. Without a matchmaker or a signed-in user the flag alone is recorded.
void UIStateManager::Parts::ApplyPrivateMode(bool isPrivate) {
    const bool wasPrivate = session.sessionState.isInPrivateMode;
    session.sessionState.isInPrivateMode = isPrivate;
    if (hooks.matchmaker && session.sessionState.user) {
        if (isPrivate && !wasPrivate) {
            // The room is left while the connection that it depends on is still there.
            hooks.matchmaker->LeaveRoom();
            hooks.matchmaker->Disconnect();
        } else if (!isPrivate && wasPrivate) {
            // The way back runs in the opposite order: connect, watch the listed rooms, then join
            // the room of the project that is still open.
            ConnectMatchmaker();
            MonitorListedRooms();
            if (project.HasOpenProject())
                JoinRoomOf(*project.activeProject);
        }
    }
    store.ForceSendSessionStateChangedEvent();
}

// Works as a toggle. While A is followed, a payload for B switches to B, and a second one for A,
// or an empty payload, stops following. A user without an avatar changes nothing, so whoever was
// followed before stays followed, and no event is raised.
void UIStateManager::Parts::ApplyFollowUser(const Payload& payload) {
    FollowUserTool& follow = ui.toolState.followUserTool;
    const NetworkUserData* user = payload.Data.IsEmpty() ? nullptr : &payload.As<NetworkUserData>();
    if (user && user->matchmakerId != follow.userId) {
        // Without an avatar there is nothing to follow yet.
        if (!user->visualRepresentation)
            return;
        follow.userId = user->matchmakerId;
        follow.userObject = user->visualRepresentation;
    } else {
        follow = {};
    }
    store.ForceSendStateChangedEvent();
}

void UIStateManager::Parts::ApplyToggleMicrophone(const std::string& matchmakerId) {
    VoiceStateData& voice = room.localUser.voiceStateData;
    const bool isLocal = matchmakerId == room.localUser.matchmakerId;
    // The level is shared once the relay says the user is heard, not on the tap: quick taps would leave it out of
    // step.
    if (hooks.collaboration) {
        // With voice connected the request goes to the hook and the record is not touched here.
        if (hooks.collaboration->IsVoiceConnected()) {
            hooks.collaboration->ToggleUserMicrophone(matchmakerId);
            return;
        }
    }
    // Without a voice connection only the local user's own state can be changed, so a request for
    // anybody else is dropped.
    if (!isLocal)
        return;
    // The flag starts as true, so the first toggle without a connection unmutes the local user and
    // the second mutes again.
    voice.isServerMuted = !voice.isServerMuted;
    store.ForceSendConnectionChangedEvent();
}

void UIStateManager::Parts::ApplyLoginSetting(const EnvironmentInfo* info) {
    const LocaleUtils locale(services.platform);
    if (info)
        locale.SaveEnvironmentInfo(*info);
    else
        locale.DeleteCloudEnvironmentSetting();
    // The setting is written before the server restarts, so an Init that reads it finds the new
    // one. Cleanup has to end the old session before Init begins another. Without a server the
    // event below is still raised.
    if (ProjectServer* server = services.projectServer.Get()) {
        server->Cleanup();
        server->Init("MORVANE_VIEWER");
    }
    store.loginSettingChanged.Raise();
}

void UIStateManager::Parts::ApplySunStudy(const SunStudyData& data) {
    // The offset is cut toward zero to a multiple of 25: 560 becomes 22 * 25 = 550, and -310
    // becomes -12 * 25 = -300. The sun, the record and the message all get this same formatted
    // data.
    const SunStudyData formatted = SunStudyData::Format(data);
    if (hooks.sunStudy)
        hooks.sunStudy->SetSunStudyData(formatted);
    ui.sunStudyData = formatted;
    // The record holds a day of the year but no year, so the message takes the current one from
    // the clock, in UTC.
    const int year = services.time->UtcNow().ToCivil().year;
    const std::string message = SunStudyTexts::GetSunStatusMessage(ui.activeToolbar, formatted, year);
    // An empty text means that there is nothing to report, and the status on show is left alone.
    if (!message.empty())
        ShowStatus(message);
    store.ForceSendStateChangedEvent();
}

void UIStateManager::Parts::LoadScene(const std::string& path) {
    auto& loader = store.GetScene().System<SceneLoader>();
    // Nothing is started and no event is raised for an empty path or a scene that is already
    // loaded.
    if (path.empty() || loader.IsLoaded(path))
        return;
    store.StartRoutine(LoadSceneRoutine(path));
}

// The path is taken by value so that it lives in the coroutine's own frame. A reference to the
// payload's string could dangle once the routine is suspended and the dispatch has returned.
Routine UIStateManager::Parts::LoadSceneRoutine(std::string path) {
    const Task<> loading = store.GetScene().System<SceneLoader>().Load(path);
    // A mode without a scene of its own, such as orbiting, has nothing to load; that must not reach the frame loop.
    try {
        co_await loading;
    } catch (const std::exception& error) {
        Log::Warning("The scene \"{}\" could not be loaded: {}", path, error.what());
        // Ends the routine before the events, so a failed load leaves only the warning in the log.
        co_return;
    }
    // Neither record has changed here. The events are sent again so that listeners which came with
    // the scene can take up the current state.
    store.ForceSendStateChangedEvent();
    store.ForceSendProjectStateChangedEvent();
}

// Text and type go straight to the message hook; no record is written and no event is raised here.
void UIStateManager::Parts::ShowStatus(const std::string& text, StatusMessageType type) {
    hooks.messages->SetStatusMessage(text, type);
}

void UIStateManager::Parts::ClearStatus() {
    hooks.messages->ClearAllMessage();
}

} // namespace Quarn
