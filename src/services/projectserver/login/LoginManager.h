#pragma once

#include "core/Event.h"
#include "core/TimeSource.h"
#include "engine/scene/Component.h"
#include "platform/Platform.h"
#include "services/projectserver/links/DeepLinkManager.h"
#include "services/projectserver/links/OpenInViewerInfo.h"
#include "services/projectserver/login/IAuthenticatable.h"
#include "syncmodel/account/QuarnUser.h"

#include <functional>
#include <memory>
#include <optional>

namespace Quarn {

class ProjectServer;
struct DeepLink;

/// Owns the sign-in state: the token kept between runs, the user behind it, and the links that bring a new one.
///
/// At its start it restores the stored login, which ends in `userLoggedIn`, `authenticationFailed` or, without a token,
/// `userLoggedOut`. It hears by itself of the links that arrive while the program runs. Disabling it cleans up the
/// project server.
class LoginManager final : public Component {
public:
    explicit LoginManager(ProjectServer& projectServer, std::shared_ptr<ITimeSource> time = SystemTime());

    /// Opens the sign-in page; the outcome arrives through the callback link, or never.
    void Login() { m_AuthBackend->Login(); }
    void Logout() { m_AuthBackend->Logout(); }
    /// Signs out by calling the address instead of opening a browser. The token stays when there is no answer.
    void SilentInvalidateTokenLogout(const std::string& logoutUrl);

    /// Follows a sign-in callback, an open-project link or a sharing link; any other text changes nothing.
    void onDeeplink(const std::string& link);

    /// Whether a token is being checked, so that `userLoggedIn` or `authenticationFailed` is still to come.
    bool IsSigningIn() const { return m_UserWait.IsRunning(); }

    /// Starts a sign-in: from now on only a callback that carries the returned value is accepted.
    std::string NewLoginState();
    /// Fetches the user behind a token, having stored the token if `update` is set.
    void ProcessToken(const std::string& token, bool update);
    /// Signs out, and then in with this token.
    void ResetToken(const std::string& token);
    void InvalidateToken();
    void ReadPersistentToken();
    void RemovePersistentToken();

    /// With the failure's text, or "Token expired" for a session that is about to end. The stored token stays.
    Event<std::string> authenticationFailed;
    Event<QuarnUser> userLoggedIn;
    Event<> userLoggedOut;
    /// With the link's token.
    Event<std::string> linkSharingDetected;
    Event<OpenInViewerInfo> openInViewerDetected;
    /// A link carries the token of another account than that of the user signed in, whose name it gives. The link
    /// waits for `AnswerAccountSwitch`.
    Event<std::string> accountSwitchRequested;

    /// Yes signs in with the waiting link's token and follows the link; no keeps the user and drops the link.
    void AnswerAccountSwitch(bool switchAccount);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPauseChanged(bool isPaused);

    void OnLoginCallback(const DeepLink& link);
    void OnShareLink(const DeepLink& link);
    void OnOpenProjectLink(const DeepLink& link);
    /// Takes the link's token, asking first when it would put another user in the place of the one signed in.
    void FollowLink(const std::string& token, std::function<void()> follow);

    void WritePersistentToken(const std::string& token);
    void OnTokenUpdated(const std::string& token);
    Routine WaitForUser(Task<QuarnUser> task);
    Routine SilentLogout(std::string logoutUrl);
    bool IsAboutToExpire(const QuarnUser& user) const;

    Handle<ProjectServer> m_ProjectServer;
    Platform m_Platform;
    std::shared_ptr<ITimeSource> m_Time;
    std::filesystem::path m_TokenFile;
    std::unique_ptr<IAuthenticatable> m_AuthBackend;

    /// The last user accepted, signed in still or not.
    std::optional<QuarnUser> m_User;
    bool m_IsSignedIn = false;
    struct PendingLink {
        std::string token;
        std::function<void()> follow;
    };
    std::optional<PendingLink> m_PendingLink;
    /// Empty while no sign-in is under way.
    std::string m_LoginState;
    RoutineHandle m_UserWait;
    RoutineHandle m_LogoutEvent;
    RoutineHandle m_SilentLogout;
    std::optional<DeepLinkManager> m_DeepLinks;
    Subscription m_PauseChanged;
};

} // namespace Quarn
