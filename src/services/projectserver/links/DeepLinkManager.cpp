#include "services/projectserver/links/DeepLinkManager.h"

#include "platform/ApplicationEvents.h"
#include "platform/Log.h"
#include "services/projectserver/login/LoginManager.h"

namespace Quarn {
namespace {

/// The query may hold the user's token, and the path of a sharing link is a secret in itself.
std::string WithoutSecrets(const std::string& link) {
    const auto uri = Uri::Parse(link);
    if (!uri)
        return "";
    const bool isPathHarmless = uri->host == "implicit" || uri->host == "openprojectrequest";
    return uri->Origin() + (isPathHarmless ? uri->path : "");
}

} // namespace

DeepLinkManager::DeepLinkManager(LoginManager& loginManager, ApplicationEvents& events)
    : m_Activated(events.deepLinkActivated.Subscribe([manager = Handle(&loginManager)](const std::string& link) {
          Log::Info("OS Level deep link requested: '{}'", WithoutSecrets(link));
          manager->onDeeplink(link);
      })) {}

} // namespace Quarn
