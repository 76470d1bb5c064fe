#include "services/projectserver/login/AuthBackend.h"

#include "platform/Log.h"
#include "services/projectserver/login/AuthConfiguration.h"
#include "services/projectserver/login/LoginManager.h"

namespace Quarn {

void AuthBackend::Start() {
    m_Manager.ReadPersistentToken();
}

void AuthBackend::Login() {
    OpenPage(AuthConfiguration::LoginUrl(m_Platform, m_Manager.NewLoginState()));
}

void AuthBackend::Logout() {
    const std::string url = AuthConfiguration::LogoutUrl(m_Platform);
    Log::Info("Sign out using: {}", url);
    m_Manager.InvalidateToken();
    OpenPage(url);
}

void AuthBackend::OpenPage(const std::string& url) const {
    if (!m_Platform.browser->Open(url))
        Log::Error("The identity service's page could not be opened in a browser");
}

} // namespace Quarn
