/*
 * Checks how the cloud variable and the stored preferences decide which data folder a project
 * server uses and which addresses are called. The first test builds a new platform and server for
 * each case and looks at the folder on disk. The second needs no server and asks the address
 * functions directly, with one platform and a changing variable.
 */
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/ProjectServerClient.h"
#include "services/projectserver/login/AuthConfiguration.h"
#include "support/platform/ScopedEnvironment.h"
#include "support/platform/TestPlatform.h"
#include "syncmodel/keys/MD5Hash.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using RegionUtils::Provider;

TEST(Deployment, EachHasItsOwnDataFolder) {
    struct Case {
        std::optional<std::string> variable;
        std::map<std::string, std::string> preferences;
        std::string folder;
    };
    // A known environment in the preferences wins over the variable: "Test" replaces "Other" in
    // the fourth case, while "junk" in the fifth gives the same folder as no preference in the
    // third. A custom address enters the name as its hash, because its slashes could not be part
    // of one folder name.
    const Case cases[] = {
        {{}, {}, "ProjectData"},
        {"staging", {{"Cloud_Provider", "Tencent"}}, "ProjectData-Tencent-Staging"},
        {"http://127.0.0.1:1", {}, "ProjectData-GCP-Other"},
        {"http://127.0.0.1:1", {{"Cloud_Environment", "Test"}}, "ProjectData-GCP-Test"},
        {"http://127.0.0.1:1", {{"Cloud_Environment", "junk"}, {"Cloud_Provider", "junk"}}, "ProjectData-GCP-Other"},
        {{},
         {{"Cloud_Environment", "Other"}, {"Cloud_CustomUrl", "http://127.0.0.1:2"}},
         "ProjectData-" + HashingUtils::HashText("http://127.0.0.1:2").ToString()},
    };
    for (const Case& test : cases) {
        // Declared before the platform and the server, so it is set when they are built and is
        // destroyed after them.
        const ScopedEnvironment cloud("MORVANE_CLOUD", test.variable);
        const TestPlatform platform;
        for (const auto& [key, value] : test.preferences)
            platform.preferences->Set(key, value);

        const ProjectServer server(platform);
        EXPECT_EQ(server.ProjectDataPath(), platform.folders.persistentData / test.folder);
        EXPECT_TRUE(is_directory(server.ProjectDataPath()));
        EXPECT_NO_THROW(server.Client()) << test.folder;
    }
}

TEST(Deployment, AddressesFollowTheEnvironmentVariable) {
    const TestPlatform platform;
    const auto addresses = [&](const char* variable) {
        const ScopedEnvironment cloud("MORVANE_CLOUD", variable);
        return std::vector{ProjectServerClient::ProjectServerAddress(platform.settings, Provider::GCP, false),
                           ProjectServerClient::ProjectServerAddress(platform.settings, Provider::Tencent, true),
                           AuthConfiguration::LogoutUrl(platform)};
    };
    using Texts = std::vector<std::string>;
    const std::string logout = "https://api.identity.invalid/v1/oauth2/end-session";

    EXPECT_EQ(addresses("Test"),
              (Texts{"https://project.test.morvane.invalid", "https://web.project.test.morvane-cn.invalid",
                     "https://api-test.identity.invalid/v1/oauth2/end-session"}));
    EXPECT_EQ(addresses("Local"), (Texts{"http://127.0.0.1:10010", "http://127.0.0.1:8080", logout}));
    // An address as the variable's value serves both providers, with scheme and host put in lower
    // case and a closing slash added. The logout address does not follow it.
    EXPECT_EQ(addresses("HTTP://Host:5"), (Texts{"http://host:5/", "http://host:5/", logout}));
    // "Other" names no address by itself, and this platform has no custom one in its preferences.
    EXPECT_THROW(addresses("Other"), std::invalid_argument);
}

} // namespace
} // namespace Quarn
