#include "services/projectserver/login/CindrelUtils.h"

#include "platform/DeploymentSettings.h"
#include "services/projectserver/login/AuthConfiguration.h"

#include <fmt/core.h>

namespace Quarn::CindrelUtils {
namespace {

constexpr std::string_view k_ClientId = "vyrrzgfwbn_hwvsgpo";

} // namespace

std::string GetAddress(const DeploymentSettings& settings, RegionUtils::Provider provider, Service service) {
    const DeploymentSettings::Identity& identity = settings.identity;
    if (!identity.baseAddress.empty())
        return identity.baseAddress.substr(0, identity.baseAddress.find_last_not_of('/') + 1);

    const bool isTest = CloudConfiguration::GetEnvironment() == CloudEnvironment::Test;
    return fmt::format("https://{}{}{}", service == Service::Api ? identity.apiLabel : identity.frontendLabel,
                       isTest ? identity.testInfix : ".",
                       provider == RegionUtils::Provider::Tencent ? identity.chinaDomain : identity.globalDomain);
}

std::string GetLoginUrl(const DeploymentSettings& settings, RegionUtils::Provider provider,
                        const std::string& loginState) {
    return fmt::format(
        "{}/v1/oauth2/authorize?client_id={}&response_type=rsa_jwt&state={}&redirect_uri={}://implicit/callback/login/",
        GetAddress(settings, provider, Service::Api), k_ClientId, loginState, AuthConfiguration::UriScheme);
}

std::string GetLogoutUrl(const DeploymentSettings& settings, RegionUtils::Provider provider) {
    return GetAddress(settings, provider, Service::Api) + "/v1/oauth2/end-session";
}

} // namespace Quarn::CindrelUtils
