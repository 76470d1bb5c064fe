#pragma once

#include "app/shell/avatars/UserUIButton.h"
#include "app/state/records/UIProjectStateData.h"
#include "app/state/records/UISessionStateData.h"
#include "app/state/records/UIStateData.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class Button;
class Label;
class SlideToggle;

/// Shows the landing screen, or leaves it for the open project. Its refresh button shows while the list does.
class ProjectListButton final : public WidgetPart {
public:
    explicit ProjectListButton(Widget& refreshButton);

private:
    void OnClick();
    void Update();

    Handle<Button> m_Button;
    Handle<Widget> m_Refresh;
    bool m_OnLanding = false;
    bool m_HasProject = false;
    Subscriptions m_Subscriptions;
};

/// The signed-in user's avatar in the app bar, with the private-mode and disconnected marks. It opens the account.
class ProfileUIController final : public UserUIButton {
public:
    ProfileUIController();
    using UserUIController::UpdateUser;

protected:
    void UpdateUser(const UserIdentity& identity) override;
    void UpdateIcons() override;
    void OnUserClick() override;
    bool IsSelected() const override;

private:
    void OnSessionChanged(const UISessionStateData& session);

    UserIdentity m_LocalUserIdentity;
    SessionState m_Session;
    bool m_HasProject = false;
    Subscriptions m_Subscriptions;
};

/// The account sub-dialog: the user's name, private mode, the dashboard and logging out.
class AccountUIController final : public WidgetPart {
public:
    explicit AccountUIController(std::string dashboardAddress);

private:
    void OnLogout();

    std::string m_DashboardAddress;
    Handle<Label> m_UserName;
    Handle<Button> m_Logout;
    Handle<SlideToggle> m_PrivateMode;
    LoginState m_LoginState = LoginState::LoggedOut;
    Subscriptions m_Subscriptions;
};

/// Turns following the server's updates on and off.
class SyncToggleButton final : public WidgetPart {
public:
    SyncToggleButton();

private:
    Handle<Button> m_Button;
    std::optional<bool> m_CachedSyncEnabled;
    Subscriptions m_Subscriptions;
};

/// Enters and leaves help mode, in which buttons and dialogs explain themselves.
class HelpToggleButton final : public WidgetPart {
public:
    HelpToggleButton();

private:
    Handle<Button> m_Button;
    /// Where the sun-study dials return to when they close.
    ToolbarType m_ToolbarBeforeDials = ToolbarType::OrbitSidebar;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
