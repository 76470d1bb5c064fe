#pragma once

#include "core/Subscription.h"

namespace Quarn {

class LoginManager;
struct ApplicationEvents;

/// Hands the login manager the links that the system delivers while the program runs, the sign-in callback above
/// all. The link that started the program is the shell's to pass on, once it is ready for it.
class DeepLinkManager {
public:
    DeepLinkManager(LoginManager& loginManager, ApplicationEvents& events);

private:
    Subscription m_Activated;
};

} // namespace Quarn
