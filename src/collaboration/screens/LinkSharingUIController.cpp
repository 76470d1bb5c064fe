/*
 * Keeps the sharing controls in step with three store records and with the replies of the sharing
 * service. A tap on the share button dispatches the dialog change and, on opening, asks for the
 * link; the reply fills m_Link, sets the switch and frees the copy button. Flipping the switch
 * locks both controls while the new permission is requested. m_IsToggleEnabled remembers whether
 * the open project is listed, so that a reply restores the switch to that state instead of simply
 * turning it on.
 */
#include "collaboration/screens/LinkSharingUIController.h"

#include "app/shell/help/HelpDialogController.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "platform/DeviceServices.h"
#include "services/projectserver/links/LinkSharingManager.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "touch_ui/controls/ButtonControl.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/windows/DialogWindow.h"

namespace Quarn {
namespace {

// Anything other than Public reads as Private.
std::string_view NameOf(LinkPermission permission) {
    return permission == LinkPermission::Public ? "Public" : "Private";
}

} // namespace

// Store subscriptions begin here, those of the controls and the sharing service in OnStart. A
// project change that comes before OnStart is not lost: OnStart locks the switch, but
// m_IsToggleEnabled keeps the result for the next link.
LinkSharingUIController::LinkSharingUIController(Controls controls) : m_Controls(controls) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe(
        [this](const UIStateData& state) { OnStateChanged(state.activeDialog, state.activeSubDialog); });
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& session) { OnSessionChanged(session.sessionState.linkSharePermission); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { OnProjectChanged(project.activeProject); });
    // Without a factory the switch is judged only when the active project changes.
    if (MorvanePipelineFactory* factory = m_Controls.store.Services().pipelineFactory.Get()) {
        m_Subscriptions +=
            factory->projectsRefreshCompleted.Subscribe([this](const std::vector<RuntimeProjectPtr>& projects) {
                // With no project open there is nothing to look for, and the flag stays as it was.
                if (m_CurrentActiveProject == RuntimeProject::Empty())
                    return;
                // A refresh can add or drop the open project. If it is missing from the new list,
                // the switch is locked and its text fades to 0.3 without waiting for a project
                // change.
                m_IsToggleEnabled = std::ranges::any_of(
                    projects, [&](const RuntimeProjectPtr& p) { return IsSameProject(*p, *m_CurrentActiveProject); });
                SetToggleInteractable(m_IsToggleEnabled);
            });
    }
}

// Both controls begin locked because no link has been fetched yet.
void LinkSharingUIController::OnStart() {
    SetToggleInteractable(false);
    m_Controls.copyLinkButton.SetInteractable(false);
    m_Subscriptions += m_Controls.dialogButton.onControlTap.Subscribe([this] { OnDialogButtonClicked(); });
    m_Subscriptions += m_Controls.copyLinkButton.onControlTap.Subscribe([this] {
        // Without a link there is nothing to copy.
        if (!m_Link)
            return;
        const auto& clipboard = m_Controls.store.Services().platform.clipboard;
        // A missing clipboard and a failed SetText both give false, hence one message for the two
        // cases.
        const bool copied = clipboard && clipboard->SetText(*m_Link);
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                             std::string(copied ? "Link copied to clipboard" : "The link could not be copied"));
    });
    m_Subscriptions += m_Controls.publicLinkToggle.onValueChanged.Subscribe([this](bool on) { OnToggleChanged(on); });
    m_Subscriptions +=
        m_Controls.sharing.sharingLinkCreated.Subscribe([this](const SharingLinkInfo& info) { OnLinkArrived(info); });
    m_Subscriptions += m_Controls.sharing.linkCreatedExceptionEvent.Subscribe([this] {
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage, std::string("Unable to Get Link"));
        // m_IsToggleEnabled is left alone, so a link that arrives later can unlock the switch
        // again.
        SetToggleInteractable(false);
    });
    m_Subscriptions += m_Controls.sharing.setLinkPermissionDone.Subscribe(
        [this](const SharingLinkInfo& info) { OnPermissionSet(info); });
}

void LinkSharingUIController::SetToggleInteractable(bool interactable) {
    m_Controls.publicLinkToggle.SetInteractable(interactable);
    m_Controls.publicLinkToggleText.SetAlpha(interactable ? 1.0f : 0.3f);
}

// Rooms without a project are skipped, and an empty room list gives false.
bool LinkSharingUIController::IsListed(const RuntimeProject& project) const {
    for (const ProjectRoom& room : m_Controls.store.sessionStateData().sessionState.rooms) {
        if (room.project && IsSameProject(*room.project, project))
            return true;
    }
    return false;
}

// Comparing the record with the window's real state makes repeated events harmless: Open and Close
// run only when the two disagree.
void LinkSharingUIController::OnStateChanged(DialogType activeDialog, DialogType activeSubDialog) {
    const bool isActive = activeSubDialog == DialogType::LinkSharing;
    m_Controls.dialogButtonImage.SetEnabled(isActive);
    // The sub-dialog shows while the record says it is the active one.
    if (isActive != m_Controls.window.open()) {
        if (isActive)
            m_Controls.window.Open();
        else
            m_Controls.window.Close();
    }
    // The button is hidden on the landing screen and shown for other values, None included.
    if (activeDialog != m_currentActiveDialog) {
        m_currentActiveDialog = activeDialog;
        m_Controls.dialogButton.Owner().SetActive(activeDialog != DialogType::LandingScreen);
    }
}

// The remembered permission starts as Private, so a first record that says Private changes
// nothing.
void LinkSharingUIController::OnSessionChanged(LinkPermission permission) {
    if (permission == m_currentPermission)
        return;
    m_currentPermission = permission;
    m_Controls.publicLinkToggle.SetOn(permission == LinkPermission::Public);
    m_Controls.linkAccessMessage.SetText(permission == LinkPermission::Public
                                             ? "People not added to this project have access with the link."
                                             : "Only people added to the project have access with the link.");
}

void LinkSharingUIController::OnProjectChanged(const RuntimeProjectPtr& project) {
    // Pointers are compared, so a new object for the same project counts as a change and drops the
    // link. The project is dereferenced below and must not be null.
    if (project == m_CurrentActiveProject)
        return;
    // A link belongs to its project.
    m_Link.reset();
    m_IsToggleEnabled = IsListed(*project);
    SetToggleInteractable(m_IsToggleEnabled);
    m_CurrentActiveProject = project;
}

void LinkSharingUIController::OnDialogButtonClicked() {
    // A true result ends the tap here, with no dialog change and no link request.
    if (HelpDialogController::SetHelpID(HelpModeEntryID::LinkSharing))
        return;
    // Read before the dispatch, because the resulting state change may open or close the window
    // through OnStateChanged.
    const bool wasOpen = m_Controls.window.open();
    Dispatcher::Dispatch(ActionTypes::OpenSubDialog, wasOpen ? DialogType::None : DialogType::LinkSharing);
    if (wasOpen) {
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
        m_Link.reset();
        return;
    }
    const auto& session = m_Controls.store.sessionStateData().sessionState;
    if (session.user)
        m_Controls.sharing.GetSharingLinkInfo(session.user->AccessToken,
                                              *m_Controls.store.projectStateData().activeProject);
}

void LinkSharingUIController::OnLinkArrived(const SharingLinkInfo& info) {
    m_Link = info.Uri.ToString();
    // The toggle follows the server even when the record already held that permission.
    m_Controls.publicLinkToggle.SetOn(info.Permission == LinkPermission::Public);
    // The record carries the permission on to OnSessionChanged, which updates the access message.
    Dispatcher::Dispatch(ActionTypes::SetLinkSharePermission, info.Permission);
    SetToggleInteractable(m_IsToggleEnabled);
    m_Controls.copyLinkButton.SetInteractable(true);
}

// Both controls are locked before the request goes out, so a second flip cannot overtake the
// first; OnPermissionSet unlocks them.
void LinkSharingUIController::OnToggleChanged(bool isPublic) {
    SetToggleInteractable(false);
    m_Controls.copyLinkButton.SetInteractable(false);
    const auto& session = m_Controls.store.sessionStateData().sessionState;
    if (session.user) {
        m_Controls.sharing.SetSharingLinkPermission(session.user->AccessToken,
                                                    *m_Controls.store.projectStateData().activeProject,
                                                    isPublic ? LinkPermission::Public : LinkPermission::Private);
    }
}

// Only the permission is taken from this reply; m_Link keeps the address fetched earlier.
void LinkSharingUIController::OnPermissionSet(const SharingLinkInfo& info) {
    SetToggleInteractable(m_IsToggleEnabled);
    m_Controls.copyLinkButton.SetInteractable(true);
    Dispatcher::Dispatch(ActionTypes::SetLinkSharePermission, info.Permission);
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Set Access Level to: " + std::string(NameOf(info.Permission)));
}

} // namespace Quarn
