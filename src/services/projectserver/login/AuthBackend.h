#pragma once

#include "services/projectserver/login/IAuthenticatable.h"

#include <string>

namespace Quarn {

class LoginManager;
struct Platform;

/// Signs in and out through the identity service's pages in the system browser. Its login manager owns it.
class AuthBackend final : public IAuthenticatable {
public:
    AuthBackend(LoginManager& manager, const Platform& platform) : m_Manager(manager), m_Platform(platform) {}

    void Start() override;
    void Login() override;
    void Logout() override;

private:
    void OpenPage(const std::string& url) const;

    LoginManager& m_Manager;
    const Platform& m_Platform;
};

} // namespace Quarn
