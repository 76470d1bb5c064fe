/*
 * Keeps the choice of cloud as text in the preferences. Each getter reads the preferences anew and
 * has a fallback for a key that is absent, while the setters store an enumerator under the name
 * that ToString gives it. ReadStored compares with the same ToString, so renaming an enumerator
 * there makes values stored earlier unknown.
 */
#include "syncmodel/remote/LocaleUtils.h"

#include "platform/Log.h"
#include "platform/Platform.h"

namespace Quarn {

using RegionUtils::Provider;

namespace {

constexpr std::string_view k_ChinaLocale = "cn";

/// The value, from the first of its enumeration to `last`, whose name is stored under the key.
template <class Enum>
std::optional<Enum> ReadStored(const Preferences& preferences, const char* key, Enum last) {
    const auto name = preferences.Get(key);
    if (!name)
        return std::nullopt;
    // Relies on the enumerators running from 0 without gaps. One added behind `last` could be
    // saved by a setter, but would be ignored here until the getter passes it as the new `last`.
    for (int number = 0; number <= static_cast<int>(last); ++number) {
        if (const auto value = static_cast<Enum>(number); ToString(value) == *name)
            return value;
    }
    Log::Warning("Ignoring the preference {}: '{}' is not a known value", key, *name);
    return std::nullopt;
}

} // namespace

LocaleUtils::LocaleUtils(const Platform& platform)
    : m_Preferences(platform.preferences),
      m_DefaultProvider(platform.device.regionCode == k_ChinaLocale ? Provider::Tencent : Provider::GCP) {}

Provider LocaleUtils::GetProvider() const {
    return ReadStored(*m_Preferences, SettingsKeys::Provider, Provider::Tencent).value_or(m_DefaultProvider);
}

CloudEnvironment LocaleUtils::GetCloudEnvironment() const {
    // Production is passed as the last enumerator to try, not as a default. Without a usable
    // stored value, CloudConfiguration decides.
    const auto stored = ReadStored(*m_Preferences, SettingsKeys::CloudEnvironment, CloudEnvironment::Production);
    return stored ? *stored : CloudConfiguration::GetEnvironment();
}

std::string LocaleUtils::GetCustomUrl() const {
    return m_Preferences->Get(SettingsKeys::CustomURL).value_or("");
}

EnvironmentInfo LocaleUtils::GetEnvironmentInfo() const {
    return {GetProvider(), GetCloudEnvironment(), GetCustomUrl()};
}

// Stores the environment even if it came from the fallback. Saving what GetEnvironmentInfo
// returned therefore pins it until DeleteCloudEnvironmentSetting is called.
void LocaleUtils::SaveEnvironmentInfo(const EnvironmentInfo& info) const {
    SetProvider(info.provider);
    SetCloudEnvironment(info.cloudEnvironment);
    SetCustomUrl(info.customUrl);
}

void LocaleUtils::SetProvider(Provider provider) const {
    m_Preferences->Set(SettingsKeys::Provider, std::string(ToString(provider)));
}

void LocaleUtils::SetCloudEnvironment(CloudEnvironment environment) const {
    m_Preferences->Set(SettingsKeys::CloudEnvironment, std::string(ToString(environment)));
}

void LocaleUtils::SetCustomUrl(const std::string& url) const {
    m_Preferences->Set(SettingsKeys::CustomURL, url);
}

void LocaleUtils::DeleteCloudEnvironmentSetting() const {
    m_Preferences->Remove(SettingsKeys::CloudEnvironment);
}

} // namespace Quarn
