/*
 * Turns the configured cloud into a short label by trying its sources in order: nothing for
 * production, the name of a known cloud, the address the user stored, then the project server's
 * address. The value from the system environment is the last resort.
 */
#include "app/shell/screens/EnvironmentLine.h"

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "services/projectserver/ProjectServerClient.h"
#include "syncmodel/remote/LocaleUtils.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Quarn {

bool HasStoredEnvironment(const Platform& platform) {
    return platform.preferences && platform.preferences->Get(LocaleUtils::SettingsKeys::CloudEnvironment).has_value();
}

std::string EnvironmentLine(const Platform& platform) {
    const EnvironmentInfo info = LocaleUtils(platform).GetEnvironmentInfo();
    if (info.cloudEnvironment == CloudEnvironment::Production)
        return {};
    if (info.cloudEnvironment != CloudEnvironment::Other)
        return fmt::format("Environment: {}", ToString(info.cloudEnvironment));
    // From here on the cloud is one given by address. customUrl counts only when the preferences
    // hold a choice; otherwise the address is worked out from the provider, which can throw.
    if (HasStoredEnvironment(platform))
        return "Environment: " + info.customUrl;
    try {
        return "Environment: " + ProjectServerClient::ProjectServerAddress(platform.settings, info.provider,
                                                                           info.cloudEnvironment, false);
    } catch (const std::invalid_argument& error) {
        // The project server cannot be reached either; the line says which cloud is meant all the same.
        Log::Warning("The project server's address is not known: {}", error.what());
        return "Environment: " + CloudConfiguration::GetEnvFromSystemEnv().value_or("");
    }
}

} // namespace Quarn
