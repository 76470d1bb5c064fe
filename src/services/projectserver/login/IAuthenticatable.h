#pragma once

namespace Quarn {

/// A way of signing in and out.
class IAuthenticatable {
public:
    virtual ~IAuthenticatable() = default;

    /// Restores the previous run's login, if there is one.
    virtual void Start() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
};

} // namespace Quarn
