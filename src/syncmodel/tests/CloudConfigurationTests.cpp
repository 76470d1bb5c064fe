/*
 * Checks how the cloud environment is read from a variable, how service addresses follow from it,
 * and how stored preferences override both the variable and the device's region.
 * `ScopedEnvironment` sets the variable for one scope, and `TestPlatform` supplies the region and
 * the preferences.
 */
#include "support/platform/ScopedEnvironment.h"
#include "support/platform/TestPlatform.h"
#include "syncmodel/remote/LocaleUtils.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using enum CloudEnvironment;
using enum RegionUtils::Provider;

// An empty, unknown or out-of-range value falls back to Production. An address counts as Other
// only with its scheme: "localhost:50051" has none and ends as Production.
TEST(CloudConfiguration, ReadsTheEnvironmentVariable) {
    const std::pair<const char*, CloudEnvironment> cases[] = {{"", Production},
                                                              {"staging", Staging},
                                                              {"3", Staging},
                                                              {"prod", Production},
                                                              {"9", Production},
                                                              {"http://127.0.0.1:50051", Other},
                                                              {"localhost:50051", Production}};
    for (const auto& [value, environment] : cases) {
        const ScopedEnvironment variable("MORVANE_CLOUD", value);
        EXPECT_EQ(CloudConfiguration::GetEnvironment(), environment) << value;
    }
}

// The port and the last argument matter only for Local, where "local-{service}" becomes
// "local-project:81". The other environments put the label between "api" and the provider's
// domain, and Production has no label.
TEST(CloudConfiguration, BuildsServiceAddresses) {
    DeploymentSettings settings;
    settings.cloud = {
        .globalDomain = "example.com", .chinaDomain = "example.cn", .testLabel = ".test.", .stagingLabel = ".stg."};
    settings.local.hostPattern = "local-{service}";
    const auto address = [&](RegionUtils::Provider provider, CloudEnvironment environment) {
        return CloudConfiguration::GetServiceAddress(settings, provider, environment, "api", 81, "project");
    };

    EXPECT_EQ(address(GCP, Local), "http://local-project:81");
    // Qualified because a plain `Test` inside a test body names the gtest base class.
    EXPECT_EQ(address(GCP, CloudEnvironment::Test), "https://api.test.example.com");
    EXPECT_EQ(address(Tencent, Staging), "https://api.stg.example.cn");
    EXPECT_EQ(address(GCP, Production), "https://api.example.com");
    EXPECT_THROW(address(GCP, Other), std::out_of_range);
}

TEST(LocaleUtils, AValidStoredChoiceWinsOverTheDefaults) {
    const ScopedEnvironment variable("MORVANE_CLOUD", "Local");
    TestPlatform platform;
    platform.device.regionCode = "cn";
    const LocaleUtils locale(platform);
    EXPECT_EQ(locale.GetEnvironmentInfo(), (EnvironmentInfo{Tencent, Local, ""}));

    locale.SaveEnvironmentInfo({GCP, Staging, "https://own"});
    EXPECT_EQ(platform.preferences->Get("Cloud_Environment"), "Staging");
    EXPECT_EQ(locale.GetEnvironmentInfo(), (EnvironmentInfo{GCP, Staging, "https://own"}));

    // Deletes the environment alone: the provider and the custom address stay, and Local comes
    // from the variable again.
    locale.DeleteCloudEnvironmentSetting();
    EXPECT_EQ(locale.GetEnvironmentInfo(), (EnvironmentInfo{GCP, Local, "https://own"}));

    // The stored names are case-sensitive, so "gcp" is no valid choice and the region "cn"
    // decides.
    platform.preferences->Set("Cloud_Provider", "gcp");
    EXPECT_EQ(locale.GetProvider(), Tencent);
}

} // namespace
} // namespace Quarn
