#pragma once

#include "app/state/StoreServices.h"
#include "app/state/actions/Dispatcher.h"
#include "app/state/interfaces/CollaborationInterfaces.h"
#include "app/state/interfaces/StoreHooks.h"
#include "app/state/records/AnnotationData.h"
#include "app/state/records/UIWalkStateData.h"
#include "engine/scene/Component.h"

namespace Quarn {

class ISyncObjectBindingDatabase;

/// The state store: it owns the records that screens and tools share, applies every dispatched action to them, and
/// runs the application's flows. Only the store writes a record.
///
/// An event is raised after each write, whether or not anything changed, with a copy of the whole record; listeners
/// compare for themselves (see `LastSeen`). Everything here belongs to the main thread.
class UIStateManager final : public Component, public ICollaborationStore {
public:
    static Event<UIStateData> stateChanged;
    static Event<UISessionStateData> sessionStateChanged;
    static Event<UIProjectStateData> projectStateChanged;
    static Event<UIARStateData> arStateChanged;
    static Event<UIWalkStateData> walkStateChanged;
    static Event<UIDebugStateData> debugStateChanged;
    static Event<ApplicationStateData> applicationStateChanged;
    static Event<RoomConnectionStateData> roomConnectionStateChanged;
    static Event<ExternalToolStateData> externalToolChanged;
    static Event<DragStateData> dragStateChanged;
    static Event<AnnotationData> annotationDataChanged;
    /// The user chose another cloud, and the project server has been set up for it.
    static Event<> loginSettingChanged;

    /// The first store made of those that exist. Throws `MissingObjectError` when there is none.
    static UIStateManager& current();
    /// Whether a store exists, for those that run every frame and may outlive it or come before it.
    static bool HasCurrent();

    explicit UIStateManager(StoreServices services);
    ~UIStateManager() override;

    /// These are the store's own records, which the next action may change: copy what must stay as it is.
    const UIStateData& stateData() const;
    const UISessionStateData& sessionStateData() const;
    const UIProjectStateData& projectStateData() const;
    const UIARStateData& arStateData() const;
    const UIWalkStateData& walkStateData() const;
    const UIDebugStateData& debugStateData() const;
    const ApplicationStateData& applicationStateData() const;
    const RoomConnectionStateData& roomConnectionStateData() const;
    const ExternalToolStateData& externalToolStateData() const;
    const DragStateData& dragStateData() const;
    const AnnotationData& annotationData() const;

    /// The platform, the model root, the link-sharing manager and the like.
    const StoreServices& Services() const;
    StoreHooks& Hooks();
    PopUpManager& popUpManager() const;
    /// Finds the scene object of a model item. None while no project is open; ask again rather than keep it.
    ISyncObjectBindingDatabase* objectTracker() const;
    /// The empty identity for an unknown id.
    UserIdentity GetUserIdentityFromSession(const std::string& matchmakerId) const;

    /// For the display controller, when the screen's metrics change.
    void UpdateDisplayData(const DisplayData& display);
    /// For the AR controller as AR ends: destroys the object that shows the placement rule, at once, and forgets it.
    void DestroyPlacementRules();
    /// For the navigation-mode controller: tells the user why VR cannot start.
    void OnBadVRConfiguration(bool disconnected, std::function<void()> onDismiss);

    /// These announce a record as it stands.
    void ForceSendStateChangedEvent();
    void ForceSendProjectStateChangedEvent();
    void ForceSendARStateChangedEvent();
    void ForceExternalToolChangedEvent();
    void ForceSendApplicationChangedEvent();
    void ForceSendAnnotationChangedEvent();
    void ForceSendWalkStateChangedEvent();
    void ForceSendDebugStateChangedEvent();
    void ForceSendSessionStateChangedEvent() override;
    void ForceSendConnectionChangedEvent() override;
    /// Opens a project that a link asked for, once the user is signed in and the project list has come.
    void TryConsumeInteropRequest() override;

    /// The store's own dispatcher, which is the default one.
    Dispatcher& dispatcher();

private:
    struct Parts;

    void OnStart() override;
    void OnDestroy() override;
    SessionState& EditSession() override;
    RoomConnectionStateData& EditRoom() override;

    std::unique_ptr<Parts> m_Parts;
};

} // namespace Quarn
