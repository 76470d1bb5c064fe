#include "app/shell/bars/AppBar.h"

#include "app/shell/bars/AppBarButtons.h"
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
    Element avatar = Area("Avatar", {Caption().Named("Initials").Weight(FontWeight::SemiBold).At(Anchor::Center)})
                         .Size(k_AvatarSide)
                         .Background(theme.accent)
                         .Round()
                         .PassThrough()
                         .At(Anchor::Center);
    return Area("Profile",
                {std::move(avatar), Icon("visibility_off").Named("Private").Size(14).At(Anchor::BottomRight).Hidden(),
                 Icon("cloud_off").Named("Disconnected").Size(14).Tint(theme.warning).At(Anchor::BottomRight).Hidden()})
        .Size(theme.touchTarget)
        .Background(Color{0, 0, 0, 0})
        .Round()
        .With<Button>()
        .With<ProfileUIController>();
}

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
    Widget& left = shell.GetBar(ShellBar::AppLeft);
    left.Owner().Add<AppBarVisibility>(left, shell.GetBar(ShellBar::AppRight));
}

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

void ProjectListButton::Update() {
    // On the list, the button leads back to the open project; elsewhere it leads to the list.
    m_Button->SetInteractable(m_OnLanding ? m_HasProject : true);
    m_Button->SetOn(m_OnLanding);
    m_Refresh->Owner().SetActive(m_OnLanding);
}

ProfileUIController::ProfileUIController() {
    Widget& widget = GetWidget();
    m_Initials = widget.Find("Avatar/Initials")->Owner().Get<Label>();
    m_PrivateIcon = *widget.Find("Private");
    m_DisconnectedIcon = *widget.Find("Disconnected");
    m_Subscriptions += Owner().Get<Button>().clicked.Subscribe([] {
        const UIStateData& state = UIStateManager::current().stateData();
        if (state.activeDialog != DialogType::LandingScreen)
            Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog,
                             state.activeSubDialog == DialogType::Account ? DialogType::None : DialogType::Account);
    });
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& session) { OnSessionChanged(session); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe([this](const UIProjectStateData& project) {
        m_HasProject = project.HasOpenProject();
        UpdateIcons();
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        Owner().Get<Button>().SetOn(state.activeSubDialog == DialogType::Account);
    });
}

void ProfileUIController::OnSessionChanged(const UISessionStateData& data) {
    m_Session = data.sessionState;
    m_LocalUserIdentity = data.sessionState.userIdentity;
    const bool loggedIn = m_Session.loggedState == LoginState::LoggedIn;
    std::string name = m_LocalUserIdentity.fullName;
    if (name.empty() && m_Session.user)
        name = m_Session.user->DisplayName;
    m_Initials->SetText(loggedIn ? UIUtils::CreateInitialsFor(name) : std::string());
    UpdateIcons();
}

void ProfileUIController::UpdateIcons() {
    const bool connected = !m_HasProject || !m_LocalUserIdentity.matchmakerId.empty();
    m_PrivateIcon->Owner().SetActive(m_Session.isInPrivateMode);
    m_DisconnectedIcon->Owner().SetActive(!m_Session.isInPrivateMode && !connected);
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
        m_LoginState = session.loggedState;
        m_UserName->SetText(session.loggedState == LoginState::LoggedIn && session.user ? session.user->DisplayName
                                                                                        : std::string());
        m_PrivateMode->SetOn(session.isInPrivateMode);
    });
}

void AccountUIController::OnLogout() {
    if (m_LoginState != LoginState::LoggedIn)
        return;
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Logging out...");
    Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
    Dispatcher::Dispatch(ActionTypes::DisableWalk);
    Dispatcher::Dispatch(ActionTypes::Logout);
}

AppBarVisibility::AppBarVisibility(Widget& left, Widget& right) : m_Left(left), m_Right(right) {
    m_Session = UIStateManager::sessionStateChanged.Subscribe([this](const UISessionStateData& data) {
        const bool loggedIn = data.sessionState.loggedState == LoginState::LoggedIn;
        m_Left->Owner().SetActive(loggedIn);
        m_Right->Owner().SetActive(loggedIn);
    });
}

} // namespace Quarn

namespace Quarn {

SyncToggleButton::SyncToggleButton() : m_Button(Owner().Get<Button>()) {
    m_Subscriptions += m_Button->clicked.Subscribe([] {
        if (HelpDialogController::SetHelpID(HelpModeEntryID::Sync))
            return;
        Dispatcher::Dispatch(ActionTypes::SetSync, !UIStateManager::current().stateData().syncEnabled);
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_Button->SetInteractable(state.toolbarsEnabled);
        Owner().SetActive(state.activeDialog != DialogType::LandingScreen);
        if (m_CachedSyncEnabled != state.syncEnabled) {
            m_CachedSyncEnabled = state.syncEnabled;
            m_Button->SetSprite(Sprite::Icon(state.syncEnabled ? "sync" : "sync_disabled"));
            m_Button->SetOn(state.syncEnabled);
        }
    });
}

HelpToggleButton::HelpToggleButton() : m_Button(Owner().Get<Button>()) {
    m_Subscriptions += m_Button->clicked.Subscribe([] {
        const UIStateManager& store = UIStateManager::current();
        const UIStateData& state = store.stateData();
        if (state.dialogMode == DialogMode::Help) {
            Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Normal);
            return;
        }
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
        if (state.activeToolbar == ToolbarType::TimeOfDayYearDial ||
            state.activeToolbar == ToolbarType::AltitudeAzimuthDial) {
            Dispatcher::Dispatch(ActionTypes::ClearStatus);
            Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::OrbitSidebar);
        }
        MeasureToolStateData measure = store.externalToolStateData().measureToolStateData;
        if (measure.toolState) {
            measure.toolState = false;
            Dispatcher::Dispatch(ActionTypes::ClearStatus);
            Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, measure);
        }
        Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Help);
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_Button->SetInteractable(state.toolbarsEnabled);
        m_Button->SetOn(state.dialogMode == DialogMode::Help);
        const NavigationMode mode = state.navigationState.navigationMode;
        Owner().SetActive(state.activeDialog != DialogType::LandingScreen && mode != NavigationMode::AR &&
                          mode != NavigationMode::VR);
    });
}

} // namespace Quarn
