#pragma once

#include "syncmodel/remote/CloudConfiguration.h"

#include <string>

/// The addresses of the identity service. They follow MORVANE_CLOUD, never the choice stored on the login screen.
namespace Quarn::CindrelUtils {

enum class Service { Api = 0, Frontend = 1 };

std::string GetAddress(const DeploymentSettings& settings, RegionUtils::Provider provider, Service service);
std::string GetLoginUrl(const DeploymentSettings& settings, RegionUtils::Provider provider,
                        const std::string& loginState);
std::string GetLogoutUrl(const DeploymentSettings& settings, RegionUtils::Provider provider);

} // namespace Quarn::CindrelUtils
