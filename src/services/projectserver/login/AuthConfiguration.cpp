#include "services/projectserver/login/AuthConfiguration.h"

#include "platform/Platform.h"
#include "services/projectserver/login/CindrelUtils.h"
#include "syncmodel/remote/LocaleUtils.h"

namespace Quarn::AuthConfiguration {

std::string LoginUrl(const Platform& platform, const std::string& loginState) {
    return CindrelUtils::GetLoginUrl(platform.settings, LocaleUtils(platform).GetProvider(), loginState);
}

std::string LogoutUrl(const Platform& platform) {
    return CindrelUtils::GetLogoutUrl(platform.settings, LocaleUtils(platform).GetProvider());
}

} // namespace Quarn::AuthConfiguration
