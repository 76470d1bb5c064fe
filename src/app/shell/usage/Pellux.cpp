/*
 * Turns store changes into JSON events and posts them over HTTP. A session change yields the load
 * event and passing actions yield the open and sync events; both paths start from the common
 * parameters, are wrapped in Send and finish in the Post routine. Nothing is hooked up until
 * OnStart has accepted the address, so a rejected one leaves the component idle.
 */
#include "app/shell/usage/Pellux.h"

#include "app/state/UIStateManager.h"
#include "core/Uri.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"
#include "syncmodel/remote/LocaleUtils.h"

#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

constexpr int k_Accepted = 204;

// Empty while the session has no user, so an event can still be sent.
std::string CurrentUserId() {
    const auto& user = UIStateManager::current().sessionStateData().sessionState.user;
    return user ? user->UserId : std::string();
}

} // namespace

Pellux::Pellux(Platform platform, std::string url, std::string componentName)
    : m_Platform(std::move(platform)), m_Url(std::move(url)), m_ComponentName(std::move(componentName)) {}

void Pellux::OnStart() {
    const std::optional<Uri> endpoint = Uri::Parse(m_Url);
    // Returning here leaves m_Middleware empty, which is what IsActive reports.
    if (!endpoint || !endpoint->IsHttp() || !m_Platform.http)
        return;
    m_Session = UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& session) { OnSessionChanged(session); });
    m_Middleware = Dispatcher::RegisterMiddleware(*this);
    // A user who signed in before this component started may cause no further change, so the
    // present session is looked at once by hand.
    OnSessionChanged(UIStateManager::current().sessionStateData());
}

bool Pellux::Apply(Payload& payload) {
    if (payload.ActionType == ActionTypes::OpenProject) {
        // Find gives null when the payload does not hold this type; the action then passes
        // unreported.
        if (const auto* project = payload.Data.Find<UIProjectStateData>()) {
            nlohmann::ordered_json params = Params();
            params["projectID"] = project->activeProject ? project->activeProject->projectId() : std::string();
            Send("morvaneViewerOpenProject", std::move(params), CurrentUserId());
        }
    } else if (payload.ActionType == ActionTypes::SetSync) {
        if (const bool* enabled = payload.Data.Find<bool>()) {
            nlohmann::ordered_json params = Params();
            params["isEnabled"] = *enabled;
            Send("morvaneViewerSyncEnabled", std::move(params), CurrentUserId());
        }
    }
    return true;
}

void Pellux::OnSessionChanged(const UISessionStateData& data) {
    const SessionState& session = data.sessionState;
    // m_UserId outlives a logout: signing in twice as one user reports one load, while users 1, 2,
    // 1 in turn report three, since just the last one is remembered.
    if (session.loggedState != LoginState::LoggedIn || !session.user || session.user->UserId == m_UserId)
        return;
    m_UserId = session.user->UserId;
    Send("morvaneViewerLoaded", Params(), m_UserId);
}

nlohmann::ordered_json Pellux::Params() const {
    const RegionUtils::Provider provider = LocaleUtils(m_Platform).GetProvider();
    return nlohmann::ordered_json{{"deviceUniqueIdentifier", m_Platform.device.uniqueIdentifier},
                                  {"cloudProvider", std::string(ToString(provider))},
                                  {"platform", m_Platform.device.platformName},
                                  {"viewerVersion", m_Platform.device.applicationVersion},
                                  {"morvaneVersion", m_Platform.device.applicationVersion},
                                  {"componentName", m_ComponentName}};
}

void Pellux::Send(const std::string& eventName, nlohmann::ordered_json params, const std::string& userId) {
    nlohmann::ordered_json body{{"eventName", eventName}, {"userID", userId}, {"sessionID", ""}};
    body["eventParams"] = std::move(params);
    const std::string text = body.dump();
    Log::Debug("Usage event: {}", text);
    StartRoutine(Post(text));
}

// Takes the body by value, because the coroutine may go on after Send and its local text are gone.
Routine Pellux::Post(std::string body) {
    Task<HttpResponse> sent = m_Platform.http->Send({.method = HttpMethod::Post,
                                                     .url = m_Url,
                                                     .headers = {{"Content-Type", "application/json; charset=utf-8"}},
                                                     .body = std::move(body),
                                                     .timeout = std::chrono::seconds(30)});
    const HttpResponse response = co_await sent;
    // Any other status counts as a failure, even 200. Status 0 has no code to show, so the error
    // text is logged instead; the event is not sent again.
    if (response.status != k_Accepted)
        Log::Warning("Failed to send event to Pellux. Reason: {}",
                     response.status ? "status " + std::to_string(response.status) : response.error);
}

} // namespace Quarn
