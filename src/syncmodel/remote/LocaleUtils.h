#pragma once

#include "syncmodel/remote/CloudConfiguration.h"

#include <memory>
#include <string>

namespace Quarn {

class Preferences;
struct Platform;

struct EnvironmentInfo {
    RegionUtils::Provider provider = RegionUtils::Provider::GCP;
    CloudEnvironment cloudEnvironment = CloudEnvironment::Production;
    std::string customUrl{};

    bool operator==(const EnvironmentInfo&) const = default;
};

/// The user's choice of cloud, kept in the preferences. Cheap to make and to copy:
/// `LocaleUtils(platform).GetProvider()`.
///
/// A stored value that is not a known name is logged and counts as absent, so that it cannot stop every start.
class LocaleUtils {
public:
    struct SettingsKeys {
        static constexpr const char* Provider = "Cloud_Provider";
        static constexpr const char* CloudEnvironment = "Cloud_Environment";
        static constexpr const char* CustomURL = "Cloud_CustomUrl";
    };

    explicit LocaleUtils(const Platform& platform);

    RegionUtils::Provider GetProvider() const;
    /// The provider that serves the device's region.
    RegionUtils::Provider GetDefaultProvider() const { return m_DefaultProvider; }
    /// The stored choice, else what MORVANE_CLOUD asks for.
    CloudEnvironment GetCloudEnvironment() const;
    std::string GetCustomUrl() const;
    EnvironmentInfo GetEnvironmentInfo() const;

    void SaveEnvironmentInfo(const EnvironmentInfo& info) const;
    void SetProvider(RegionUtils::Provider provider) const;
    void SetCloudEnvironment(CloudEnvironment environment) const;
    void SetCustomUrl(const std::string& url) const;
    /// Lets MORVANE_CLOUD decide again.
    void DeleteCloudEnvironmentSetting() const;

private:
    std::shared_ptr<Preferences> m_Preferences;
    RegionUtils::Provider m_DefaultProvider;
};

} // namespace Quarn
