#pragma once

#include "app/state/ArgumentParser.h"
#include "app/state/UIStateManager.h"
#include "app/state/interfaces/IAnnotationsManager.h"
#include "app/state/interfaces/IMatchmakerManager.h"
#include "services/projectserver/links/OpenInViewerInfo.h"
#include "services/projectserver/links/SharingLinkInfo.h"
#include "touch_ui/popups/PopUpData.h"

#include <optional>

// The inside of the store, shared by the files that each take one concern of it: StoreActions.cpp (the table of
// actions), StoreSession.cpp (start, sign-in and sign-out, the project list), StoreProject.cpp (opening, closing,
// resets), StoreLinks.cpp (requests from outside), StoreStreaming.cpp (both streaming paths and their events) and
// StoreAnnotations.cpp.

namespace Quarn {

class BridgeActor;
class IProjectProvider;
class ISyncObjectBindingDatabase;
struct StreamCountData;
enum class MemoryLevel;

struct UIStateManager::Parts {
    explicit Parts(UIStateManager& owner, StoreServices services);

    UIStateManager& store;
    StoreServices services;
    StoreHooks hooks;
    Dispatcher dispatcher;
    std::string dispatchToken;

    UIStateData ui;
    UISessionStateData session;
    UIProjectStateData project;
    UIARStateData ar;
    UIWalkStateData walk;
    UIDebugStateData debug;
    ApplicationStateData application;
    RoomConnectionStateData room;
    ExternalToolStateData tools;
    DragStateData drag;
    AnnotationData annotations;

    ArgumentParser arguments;
    /// Chosen once, at creation.
    bool useActorSystem = false;
    Subscriptions serviceEvents;

    // --- StoreActions.cpp
    void OnDispatch(const Payload& payload);
    void ApplyNavigationState(const NavigationState& state);
    void ApplyPlacementRules(PlacementRule rule);
    void ApplyPrivateMode(bool isPrivate);
    void ApplyFollowUser(const Payload& payload);
    void ApplyToggleMicrophone(const std::string& matchmakerId);
    void ApplyLoginSetting(const EnvironmentInfo* info);
    void ApplySunStudy(const SunStudyData& data);
    void LoadScene(const std::string& path);
    Routine LoadSceneRoutine(std::string path);
    void ShowStatus(const std::string& text, StatusMessageType type = StatusMessageType::Info);
    void SetUseTexture(bool isOn);
    /// A picture of the open project, a second from now.
    void ScheduleThumbnail();
    void ClearStatus();
    Handle<SceneObject> rulesObject;

    // --- StoreSession.cpp
    Routine StartRoutine();
    void ActivateARSession(bool isOn);
    void OnUserLoggedIn(const QuarnUser& user);
    void OnUserLoggedOut();
    void OnAuthenticationFailed(const std::string& reason);
    void OnProjectsRefreshCompleted(const std::vector<RuntimeProjectPtr>& projects);
    void Logout();
    void ConnectMatchmaker();
    void MonitorListedRooms();
    void OnApplicationPause(bool isPaused);
    /// None while private, and while nothing is attached.
    IMatchmakerManager* Matchmaker() const;
    /// Joins the room of the open project, if collaboration is available.
    void JoinRoomOf(const RuntimeProject& opened);
    bool collaborationEventsConnected = false;
    /// The login manager has said, since the start, whether anybody is signed in.
    bool firstLoginOutcome = false;
    Subscription lobbyStatus;
    const IMatchmakerManager* lobbyStatusOf = nullptr;

    // --- StoreProject.cpp
    void OpenProject(const RuntimeProjectPtr& opened);
    void CloseProject();
    /// Hands the closed model's memory back to the system once the scene and the renderer have let go of it.
    Routine ReturnMemoryOfClosed();
    RoutineHandle returnMemoryOfClosed;
    void CloseAllDialogs();
    void ResetToolBars();
    void ResetExternalTools();
    void ShowConnectionFailed(const std::exception& error);
    /// For a link that would sign another user in: switching is the user's choice.
    void AskAccountSwitch(const std::string& currentUser);
    /// Any failure of an open: the pop-up that says why, the project closed and the list back.
    void FailOpen(const std::exception_ptr& error);
    ModalPopupData DefaultModal() const;
    void DisplayModal(ModalPopupData data) const;
    RoutineHandle delayedThumbnail;

    // --- StoreLinks.cpp
    void OnOpenInViewerDetected(const OpenInViewerInfo& info);
    void UserApprovedOpenInViewer(const OpenInViewerInfo& info);
    void OnLinkSharingDetected(const std::string& token);
    void OnLinkSharingProjectInfo(const QuarnProject& shared);
    void OnProjectInfoException(SharedLinkException kind);
    void OnSharingLinkCreated(const SharingLinkInfo& link);
    void TryConsumeInteropRequest();
    RuntimeProjectPtr GetProjectToOpen(const std::string& serverId, const std::string& projectId) const;
    bool TryOpenKnownProject(const OpenInViewerInfo& info);
    void PopupAccessDeniedMessage();
    void PopupCloseProjectDialog(const OpenInViewerInfo& info, std::function<void(const OpenInViewerInfo&)> approve);
    bool IsSignedInAndReady() const;
    bool LinkBringsNewUser() const;
    std::string cachedLinkToken;
    std::optional<OpenInViewerInfo> cachedOpenInViewerInfo;
    /// A token that came with the launch link, or with a sign-in link, is taken only by the user that it brings.
    bool linkWaitsForNewUser = false;
    RoutineHandle sharedProjectWait;

    // --- StoreStreaming.cpp
    void ConnectPipelineEvents();
    void ConnectPipelineFactoryEvents();
    void StartActorStreaming(const RuntimeProjectPtr& opened);
    void StartPipelineStreaming(const RuntimeProjectPtr& opened);
    BridgeActor* Bridge() const;
    void ApplyStreamingSettingsOnOpen();
    /// The steps of an open that need the pipeline's processors, which exist once it has connected.
    void OnPipelineStarted();
    void SetBoundingBoxesOnly(bool isOn);
    void SetSpatialWeights(const Vec3& weights);
    void SetCulling(bool isOn);
    void SetDepthCulling(bool isOn);
    void SetDebugMaterials(bool isOn);
    void SetStaticBatching(bool isOn);
    void SetLights(bool isOn);
    bool ReadLights() const;
    void SetVisibleFilter(const FilterItemInfo& item);
    void ToggleHighlight(const HighlightFilterInfo& highlight);
    void FetchFilterItems(const std::string& group, std::function<void(std::vector<FilterItemInfo>)> done);
    void GiveModelPicker(SpatialSelector& selector) const;
    void SetSync(bool isOn);

    void OnAssetCountModified(const StreamCountData& counts);
    void OnInstanceCountModified(const StreamCountData& counts);
    void OnSceneObjectCountModified(const StreamCountData& counts);
    void OnInstanceStreamBegin();
    void OnInstanceStreamEnd();
    void OnSceneObjectStreamEnd();
    void OnSceneObjectStreamEvent(int current, int total);
    void OnBoundsChanged(const Bounds& bounds);
    void OnMemoryLevelChanged(MemoryLevel level);
    void OnMetadataGroupsChanged(const std::vector<std::string>& groups);
    void OnMetadataCategoriesChanged(const std::string& group);
    void OnProjectProgressChanged(int current, int total, const std::string& message);
    void OnProjectDataChanged(const RuntimeProjectPtr& changed);
    void OnProjectTaskFailed(const std::string& warning);
    void OnDownloadFailed(const std::exception_ptr& error);
    void RestartCloseIndicator(bool withThumbnail);
    Routine CloseIndicator(bool withThumbnail);
    void CancelStreamingIndicator();

    bool instanceStreamEnd = false;
    RoutineHandle closeIndicator;
    bool closeIndicatorTakesThumbnail = false;
    /// Made at every sign-in on the pipeline path; kept for the next one.
    Subscriptions pipelineEvents;
    bool pipelineEventsConnected = false;
    Subscriptions factoryEvents;
    Subscriptions bridgeEvents;
    std::shared_ptr<IProjectProvider> actorProjectProvider;

    // --- StoreAnnotations.cpp
    void AwakeAnnotations();
    void DestroyAnnotations();
    void OnProjectOpenedAnnotation(const RuntimeProjectPtr& opened);
    void OnProjectClosed();
    void OnUserLogin(const QuarnUser& user);
    void OnUserLogout();
    std::string annotationServerId;
    std::string annotationProjectId;
    /// Never log it.
    std::string userToken;
    std::unique_ptr<IAnnotationsManager> annotationManager;
    std::weak_ptr<ISyncObjectBindingDatabase> objectTracker;
    Subscription projectClosedWatch;
};

} // namespace Quarn
