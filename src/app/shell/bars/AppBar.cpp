/*
 * Builds the app bar's buttons and the account dialog, and holds the parts that run them. The
 * parts share one loop: a click dispatches actions, the store raises a change event, and the
 * subscriptions redraw the part from the new record. Because an event carries only its own record,
 * parts keep copies of fields from the others, such as whether a project is open. Child widgets
 * are found by name or order, so the elements built here must match what the controllers look up.
 */
#include "app/shell/bars/AppBar.h"

#include "app/shell/avatars/AvatarLayout.h"
#include "app/shell/bars/AppBarButtons.h"
#include "app/shell/bars/AppBarUIController.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/help/HelpDialogController.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/UIConfig.h"
#include "touch_ui/controls/SlideToggle.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_AvatarSide = 32;

Element ProfileButton() {
    const Theme& theme = GetTheme();
    Element avatar = InitialsBubble("Bubble", k_AvatarSide, UserUIController::bubbleColorRegular).At(Anchor::Center);
    // The order counts: ProfileUIController::UpdateIcons takes child 0 for private mode and child
    // 1 for disconnected.
    Element icons =
        Area("Icons",
             {Icon("visibility_off").Named("Private").Size(14).At(Anchor::Center).Hidden(),
              Icon("cloud_off").Named("Disconnected").Size(14).Tint(theme.warning).At(Anchor::Center).Hidden()})
            .Size(14)
            .At(Anchor::BottomRight);
    return Area("Profile", {std::move(avatar), std::move(icons)})
        .Size(theme.touchTarget)
        .Background(Color{0, 0, 0, 0})
        .Round()
        .With<Button>()
        .With<ProfileUIController>();
}

// AccountUIController looks up "User Name", "Logout" and "Private" without checking the result, so
// these must stay in the dialog under the same names; only "Dashboard" may be absent.
Element AccountDialog(const std::string& dashboardAddress) {
    const Theme& theme = GetTheme();
    Elements content{Body().Named("User Name").Weight(FontWeight::Medium), Property("Private mode", Switch("Private"))};
    if (!dashboardAddress.empty())
        content.push_back(TextButton("Dashboard", "Account dashboard", ButtonKind::Normal, "open_in_new"));
    content.push_back(TextButton("Logout", "Log out", ButtonKind::Danger, "logout"));
    return ShellDialog("Account", std::move(content), DialogLevel::Sub)
        .Gap(theme.grid)
        .With<AccountUIController>(dashboardAddress);
}

} // namespace

void BuildAppBar(ShellLayout& shell, const std::string& dashboardAddress) {
    // Refresh is built first because the project list button keeps hold of it and switches its
    // visibility.
    Widget& refresh = shell.AddButton(ButtonSlot::Refresh, IconButton("Refresh", "refresh").OnClick([] {
        Dispatcher::Dispatch(ActionTypes::RefreshProjectList);
    }));
    shell.AddButton(ButtonSlot::Projects, TextButton("Projects", "Projects", ButtonKind::Quiet, "folder_open")
                                              .With<ProjectListButton>(std::ref(refresh)));
    shell.AddButton(ButtonSlot::Profile, ProfileButton());
    shell.AddButton(ButtonSlot::Sync, IconButton("Sync", "sync").With<SyncToggleButton>());
    shell.AddButton(ButtonSlot::Help, IconButton("Help", "help_outline").With<HelpToggleButton>());
    shell.AddDialog(DialogType::Account, DialogPlace::BelowAppBar, AccountDialog(dashboardAddress),
                    ShellLayer::SubDialogs);
    Widget& collaborators =
        shell.AddButton(ButtonSlot::Collaborators, AvatarBar(k_AvatarSide, AvatarInput::Clickable,
                                                             {.maxHorizontalAvatars = 5, .closesUserDialogs = true})
                                                       .Named("Room Users"));
    Widget& left = shell.GetBar(ShellBar::AppLeft);
    left.Owner().Add<AppBarUIController>(left, shell.GetBar(ShellBar::AppRight),
                                         collaborators.Owner().Get<CollaborationUIController>());
}

// The landing state and the open project come from separate events, so each handler stores its
// part and Update combines them.
ProjectListButton::ProjectListButton(Widget& refreshButton)
    : m_Button(Owner().Get<Button>()), m_Refresh(refreshButton) {
    m_Subscriptions += m_Button->clicked.Subscribe([this] { OnClick(); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_OnLanding = state.activeDialog == DialogType::LandingScreen && state.dialogMode == DialogMode::Normal;
        Update();
    });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe([this](const UIProjectStateData& project) {
        m_HasProject = project.HasOpenProject();
        Update();
    });
    m_Button->SetInteractable(false);
    Update();
}

// Off the landing screen a click opens it. On it, the click closes that dialog and any option
// dialog, then resets the toolbars and external tools and clears the status.
void ProjectListButton::OnClick() {
    const UIStateData& state = UIStateManager::current().stateData();
    if (state.activeDialog != DialogType::LandingScreen) {
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::LandingScreen);
        return;
    }
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    Dispatcher::Dispatch(ActionTypes::OpenOptionDialog, OptionDialogType::None);
    Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
    Dispatcher::Dispatch(ActionTypes::ResetToolbars);
    Dispatcher::Dispatch(ActionTypes::ResetExternalTools);
    Dispatcher::Dispatch(ActionTypes::ClearStatus);
}

// On the landing screen without a project there is nothing to return to, so that is the one case
// in which the button is disabled.
void ProjectListButton::Update() {
    // On the list, the button leads back to the open project; elsewhere it leads to the list.
    m_Button->SetInteractable(m_OnLanding ? m_HasProject : true);
    m_Button->SetOn(m_OnLanding);
    m_Refresh->Owner().SetActive(m_OnLanding);
}

ProfileUIController::ProfileUIController() {
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& session) { OnSessionChanged(session); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe([this](const UIProjectStateData& project) {
        m_HasProject = project.HasOpenProject();
        UpdateIcons();
    });
    // This redraws the selected look, which depends on the open sub-dialog. The call is not
    // forced, so an unchanged identity leads only to UpdateUI.
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData&) {
        if (m_Session.loggedState == LoginState::LoggedIn)
            UpdateUser(m_LocalUserIdentity.matchmakerId);
    });
}

// The session is copied before anything is drawn, since the UpdateUser override reads the display
// name from m_Session.
void ProfileUIController::OnSessionChanged(const UISessionStateData& data) {
    m_Session = data.sessionState;
    const bool changed = m_Session.userIdentity != m_LocalUserIdentity;
    m_LocalUserIdentity = m_Session.userIdentity;
    if (m_Session.loggedState == LoginState::LoggedIn) {
        // Empty initials also force a redraw, as the name may come after the identity did.
        if (changed || InitialsText().empty())
            UpdateUser(m_LocalUserIdentity.matchmakerId, true);
    } else if (m_Session.loggedState == LoginState::LoggedOut) {
        // Only a finished logout clears the avatar; in the states between, it stays as it was.
        ClearUser();
    }
    UpdateIcons();
}

// Replaces the base version, which uses only the full name. With an empty full name and a known
// account, the initials come from the display name; with neither, the text stays as it was.
void ProfileUIController::UpdateUser(const UserIdentity& identity) {
    // Before the first room the session may know only the account's display name.
    std::string name = identity.fullName;
    if (name.empty() && m_Session.user)
        name = m_Session.user->DisplayName;
    if (m_Initials && !name.empty())
        m_Initials->SetText(UIUtils::CreateInitialsFor(name));
}

// Without an open project a missing matchmaker id still counts as connected. With a project open,
// no id and private mode off, the disconnected mark shows; switching private mode on replaces it
// with the private mark, so the two never show together.
void ProfileUIController::UpdateIcons() {
    const bool connected = !m_HasProject || !m_LocalUserIdentity.matchmakerId.empty();
    if (!m_Icons.empty())
        m_Icons[0]->Owner().SetActive(m_Session.isInPrivateMode);
    if (m_Icons.size() > 1)
        m_Icons[1]->Owner().SetActive(!m_Session.isInPrivateMode && !connected);
}

// The landing screen is itself a dialog, so it is kept open under the account; any other dialog is
// closed first. Clicking again while the account is open closes it.
void ProfileUIController::OnUserClick() {
    const UIStateData& state = UIStateManager::current().stateData();
    if (state.activeDialog != DialogType::LandingScreen)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    Dispatcher::Dispatch(ActionTypes::OpenSubDialog,
                         state.activeSubDialog == DialogType::Account ? DialogType::None : DialogType::Account);
}

bool ProfileUIController::IsSelected() const {
    return UIStateManager::current().stateData().activeSubDialog == DialogType::Account;
}

AccountUIController::AccountUIController(std::string dashboardAddress)
    : m_DashboardAddress(std::move(dashboardAddress)) {
    Widget& widget = GetWidget();
    m_UserName = widget.Find("User Name")->Owner().Get<Label>();
    m_Logout = widget.Find("Logout")->Owner().Get<Button>();
    m_PrivateMode = widget.Find("Private mode row/Private")->Owner().Get<SlideToggle>();
    m_Subscriptions += m_Logout->clicked.Subscribe([this] { OnLogout(); });
    m_Subscriptions +=
        m_PrivateMode->onValueChanged.Subscribe([](bool on) { Dispatcher::Dispatch(ActionTypes::SetPrivateMode, on); });
    if (Widget* dashboard = widget.Find("Dashboard")) {
        m_Subscriptions += dashboard->Owner().Get<Button>().clicked.Subscribe(
            [this] { Dispatcher::Dispatch(ActionTypes::OpenURL, m_DashboardAddress); });
    }
    m_Subscriptions += UIStateManager::stateChanged.Subscribe(
        [this](const UIStateData& state) { m_Logout->SetInteractable(!state.VREnable); });
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe([this](const UISessionStateData& data) {
        const SessionState& session = data.sessionState;
        // Kept for OnLogout, which gets no session record with the click.
        m_LoginState = session.loggedState;
        m_UserName->SetText(session.loggedState == LoginState::LoggedIn && session.user ? session.user->DisplayName
                                                                                        : std::string());
        m_PrivateMode->SetOn(session.isInPrivateMode);
    });
}

void AccountUIController::OnLogout() {
    // In any other state there is no session to end or a change is already under way, so the click
    // is dropped.
    if (m_LoginState != LoginState::LoggedIn)
        return;
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Logging out...");
    Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
    Dispatcher::Dispatch(ActionTypes::DisableWalk);
    Dispatcher::Dispatch(ActionTypes::Logout);
}

} // namespace Quarn

namespace Quarn {

SyncToggleButton::SyncToggleButton() : m_Button(Owner().Get<Button>()) {
    m_Subscriptions += m_Button->clicked.Subscribe([] {
        // In help mode the click explains the button and the sync setting is left alone.
        if (HelpDialogController::SetHelpID(HelpModeEntryID::Sync))
            return;
        Dispatcher::Dispatch(ActionTypes::SetSync, !UIStateManager::current().stateData().syncEnabled);
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_Button->SetInteractable(state.toolbarsEnabled);
        Owner().SetActive(state.activeDialog != DialogType::LandingScreen);
        // The cache is an optional that starts empty, so the first record sets the icon whatever
        // its value; later ones touch it only on a change.
        if (m_CachedSyncEnabled != state.syncEnabled) {
            m_CachedSyncEnabled = state.syncEnabled;
            m_Button->SetSprite(Sprite::Icon(state.syncEnabled ? "sync" : "sync_disabled"));
            m_Button->SetOn(state.syncEnabled);
        }
    });
}

HelpToggleButton::HelpToggleButton() : m_Button(Owner().Get<Button>()) {
    m_Subscriptions += m_Button->clicked.Subscribe([this] {
        const UIStateManager& store = UIStateManager::current();
        const UIStateData& state = store.stateData();
        if (state.dialogMode == DialogMode::Help) {
            Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Normal);
            return;
        }
        // Help mode starts from a plain screen: dialogs, dials and the measure tool are switched
        // off before the mode changes.
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
        // A dial took the place of another toolbar, which is put back here. For example,
        // OrbitSidebar, then TimeOfDayYearDial: the subscription below remembered OrbitSidebar and
        // skipped the dial, so OrbitSidebar becomes active again.
        if (state.activeToolbar == ToolbarType::TimeOfDayYearDial ||
            state.activeToolbar == ToolbarType::AltitudeAzimuthDial) {
            Dispatcher::Dispatch(ActionTypes::ClearStatus);
            Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, m_ToolbarBeforeDials);
        }
        // A copy is changed and sent, so the tool's other options survive; nothing is sent if it
        // was already off.
        MeasureToolStateData measure = store.externalToolStateData().measureToolStateData;
        if (measure.toolState) {
            measure.toolState = false;
            Dispatcher::Dispatch(ActionTypes::ClearStatus);
            Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, measure);
        }
        Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Help);
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        // The dials are not recorded, or the toolbar to return to would be lost as soon as one
        // opened.
        if (state.activeToolbar != ToolbarType::TimeOfDayYearDial &&
            state.activeToolbar != ToolbarType::AltitudeAzimuthDial)
            m_ToolbarBeforeDials = state.activeToolbar;
        m_Button->SetInteractable(state.toolbarsEnabled);
        m_Button->SetOn(state.dialogMode == DialogMode::Help);
        const NavigationMode mode = state.navigationState.navigationMode;
        Owner().SetActive(state.activeDialog != DialogType::LandingScreen && mode != NavigationMode::AR &&
                          mode != NavigationMode::VR);
    });
}

} // namespace Quarn
