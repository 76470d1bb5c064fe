#include "services/projectserver/login/LoginManager.h"

#include "core/Crypto.h"
#include "core/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/ProjectServerClient.h"
#include "services/projectserver/links/UrlHelper.h"
#include "services/projectserver/login/AuthBackend.h"
#include "services/projectserver/login/AuthConfiguration.h"
#include "syncmodel/remote/LocaleUtils.h"

namespace Quarn {
namespace {

constexpr std::size_t k_LoginStateBytes = 16;
/// A session that ends sooner than this is renewed now, rather than in the middle of a review.
constexpr std::chrono::days k_SessionExpiryThreshold{5};

/// Reads s/SERVER/p/PROJECT[/src/SOURCE][/VIEWER].
std::optional<OpenInViewerInfo> ReadOpenRequest(const std::vector<std::string>& segments) {
    const std::size_t count = segments.size();
    if (count < 4)
        return std::nullopt;
    return OpenInViewerInfo{.ServerId = segments[1],
                            .ProjectId = segments[3],
                            .SourceId = count > 5 ? segments[5] : "",
                            .ViewerId = count == 5 || count == 7 ? segments.back() : ""};
}

} // namespace

LoginManager::LoginManager(ProjectServer& projectServer, std::shared_ptr<ITimeSource> time)
    : m_ProjectServer(projectServer),
      m_Platform(projectServer.GetPlatform()),
      m_Time(std::move(time)),
      m_TokenFile(m_Platform.folders.persistentData / AuthConfiguration::JwtTokenFileName),
      m_AuthBackend(std::make_unique<AuthBackend>(*this, m_Platform)) {}

void LoginManager::OnEnable() {
    m_ProjectServer->Init();
    m_DeepLinks.emplace(*this, *m_Platform.events);
    m_PauseChanged = m_Platform.events->pauseChanged.Subscribe([this](bool isPaused) { OnPauseChanged(isPaused); });
}

void LoginManager::OnStart() {
    m_AuthBackend->Start();
}

void LoginManager::OnDisable() {
    m_UserWait.Stop();
    m_DeepLinks.reset();
    m_PauseChanged.Reset();
    if (m_ProjectServer)
        m_ProjectServer->Cleanup();
}

void LoginManager::OnPauseChanged(bool isPaused) {
    if (isPaused || LocaleUtils(m_Platform).GetProvider() == m_ProjectServer->Provider())
        return;
    if (m_User)
        Logout();
    m_ProjectServer->Cleanup();
    m_ProjectServer->Init();
}

void LoginManager::SilentInvalidateTokenLogout(const std::string& logoutUrl) {
    RestartRoutine(m_SilentLogout, SilentLogout(logoutUrl));
}

Routine LoginManager::SilentLogout(std::string logoutUrl) {
    const Task<HttpResponse> request = m_Platform.http->Send({.url = logoutUrl});
    const HttpResponse response = co_await request;
    // Any answer will do, an error status included: only a server that was never reached keeps the user signed in.
    if (response.status == 0) {
        Log::Info("LogoutUrl Error: {}", response.error);
    } else {
        Log::Info("LogoutUrl success");
        InvalidateToken();
    }
}

void LoginManager::onDeeplink(const std::string& link) {
    const auto parsed = UrlHelper::TryParseDeepLink(link, m_Platform.settings.linkDomains);
    switch (parsed ? parsed->route : DeepLinkRoute::none) {
    case DeepLinkRoute::none:
        return;
    case DeepLinkRoute::implicitcallbacklogin:
        return OnLoginCallback(*parsed);
    case DeepLinkRoute::opensharelink:
        return OnShareLink(*parsed);
    case DeepLinkRoute::openprojectrequest:
        return OnOpenProjectLink(*parsed);
    }
}

std::string LoginManager::NewLoginState() {
    m_LoginState = RandomHex(k_LoginStateBytes);
    return m_LoginState;
}

void LoginManager::OnLoginCallback(const DeepLink& link) {
    if (m_LoginState.empty() || !SecretsEqual(link.state, m_LoginState))
        return;
    m_LoginState.clear();
    ProcessToken(link.token, /*update=*/true);
}

void LoginManager::OnShareLink(const DeepLink& link) {
    if (link.segments.size() < 2)
        return;
    Log::Info("ProcessDeepLink, detected opensharelink Route request to open referenced project.");
    FollowLink(link.token, [this, linkToken = link.segments[1]] { linkSharingDetected.Raise(linkToken); });
}

void LoginManager::OnOpenProjectLink(const DeepLink& link) {
    const auto request = ReadOpenRequest(link.segments);
    if (!request)
        return;
    Log::Info("ProcessDeepLink, detected openprojectrequest Route request to open '{}' referenced project.",
              request->ProjectId);
    FollowLink(link.token, [this, request = *request] { openInViewerDetected.Raise(request); });
}

void LoginManager::FollowLink(const std::string& token, std::function<void()> follow) {
    // Any web page can hand the viewer a link: it must not put the user into another account unasked.
    if (!token.empty() && m_IsSignedIn && m_User && !SecretsEqual(token, m_User->AccessToken)) {
        Log::Info("The link signs in as another user; asking first");
        m_PendingLink = PendingLink{token, std::move(follow)};
        accountSwitchRequested.Raise(m_User->DisplayName);
        return;
    }
    m_PendingLink.reset();
    if (!token.empty())
        ResetToken(token);
    follow();
}

void LoginManager::AnswerAccountSwitch(bool switchAccount) {
    auto pending = std::exchange(m_PendingLink, std::nullopt);
    if (!pending)
        return;
    if (!switchAccount) {
        Log::Info("The link was dropped; the user stays signed in");
        return;
    }
    ResetToken(pending->token);
    pending->follow();
}

void LoginManager::ProcessToken(const std::string& token, bool update) {
    if (token.empty())
        return;
    if (update)
        WritePersistentToken(token);
    OnTokenUpdated(token);
}

void LoginManager::ResetToken(const std::string& token) {
    // The stored login is replaced in one step, so that a crash in between does not sign the user out.
    m_UserWait.Stop();
    OnTokenUpdated("");
    ProcessToken(token, /*update=*/true);
}

void LoginManager::InvalidateToken() {
    m_UserWait.Stop();
    RemovePersistentToken();
    OnTokenUpdated("");
}

// Trouble with the token file costs the user a login at the next start, and must not block this one.

void LoginManager::ReadPersistentToken() {
    std::string token;
    try {
        token = ReadFile(m_TokenFile).value_or("");
    } catch (const std::filesystem::filesystem_error&) {
        Log::Exception("The stored login cannot be read");
    }
    OnTokenUpdated(token);
}

void LoginManager::WritePersistentToken(const std::string& token) {
    // Replacing the file is one step: the old login stays until the new one is in place, or if it cannot be stored.
    try {
        CreateOwnerOnlyFolder(m_TokenFile.parent_path());
        ReplaceFile(m_TokenFile, token, FileAccess::OwnerOnly);
    } catch (const std::filesystem::filesystem_error&) {
        Log::Exception("The login cannot be stored");
    }
}

void LoginManager::RemovePersistentToken() {
    std::error_code error;
    std::filesystem::remove(m_TokenFile, error);
    if (error)
        Log::Error("The stored login cannot be removed: {}", error.message());
}

void LoginManager::OnTokenUpdated(const std::string& token) {
    m_IsSignedIn = false;
    if (token.empty()) {
        RestartRoutine(m_LogoutEvent, After(NextFrame{}, [this] { userLoggedOut.Raise(); }));
        return;
    }
    const auto fetchUser = [token](const ProjectServerClient& client) { return client.GetUserInfo(token); };
    RestartRoutine(m_UserWait, WaitForUser(m_ProjectServer->Call(fetchUser)));
}

Routine LoginManager::WaitForUser(Task<QuarnUser> task) {
    // However fast the answer comes, a logout event that is already due goes first.
    co_await NextFrame{};
    const AnyTask& completion = task;
    co_await completion;

    if (!task.Succeeded()) {
        const std::string failure = DescribeError(task.Error());
        Log::Error("Get User Info failed: {}", failure);
        authenticationFailed.Raise(failure);
    } else if (IsAboutToExpire(task.Get())) {
        Log::Warning("User token about to expire, force login");
        authenticationFailed.Raise("Token expired");
    } else {
        m_User = task.Get();
        m_IsSignedIn = true;
        userLoggedIn.Raise(task.Get());
    }
}

bool LoginManager::IsAboutToExpire(const QuarnUser& user) const {
    // Offline the user could not sign in again, so the old session has to do.
    return m_Time->UtcNow() > user.SessionExpiry - k_SessionExpiryThreshold && m_Platform.network->IsReachable();
}

} // namespace Quarn
