#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quarn {

/// Every address, domain, label and switch that differs between deployments. The defaults are in
/// assets/settings/deployment.json, whose keys are the field names.
struct DeploymentSettings {
    /// A cloud service is at "https://" + sub-domain + separator + domain, where the separator is the environment's
    /// label, or "." in production.
    struct Cloud {
        std::string globalDomain;
        std::string chinaDomain;
        std::string testLabel;
        std::string stagingLabel;
        std::string projectSubdomain;
        std::string matchmakerSubdomain;
    } cloud;

    /// The environment Local.
    struct Local {
        /// The host of every service; "{service}" in it stands for the service's name.
        std::string hostPattern;
        int projectPort = 0;
        int projectWebPort = 0;
        int matchmakerPort = 0;
    } local;

    /// The identity service is at "https://" + label + separator + domain, where the separator is the test infix in
    /// the environment Test and "." elsewhere.
    struct Identity {
        std::string globalDomain;
        std::string chinaDomain;
        std::string apiLabel;
        std::string frontendLabel;
        std::string testInfix;
        /// Unless empty, replaces that whole address.
        std::string baseAddress;
    } identity;

    struct Annotations {
        std::string productionAddress;
        std::string stagingAddress;
    } annotations;

    struct UsageEvents {
        /// Empty when no events are to be sent.
        std::string address;
        std::string componentName;
    } usageEvents;

    /// Web links are followed only when their host is one of these or lies below one.
    std::vector<std::string> linkDomains;
    std::string dashboardAddress;
    std::string geocodingAddress;
    /// Streams models through the actor system instead of the pipeline.
    bool enableExperimentalActorSystem = false;

    /// The defaults that ship with the program.
    static DeploymentSettings Shipped();

    /// A copy with the values that a JSON file names replaced. Addresses that carry a token or a key must be https,
    /// or http on loopback.
    /// @throws SettingsError
    [[nodiscard]] DeploymentSettings OverriddenBy(const std::filesystem::path& file) const;
};

/// A settings file that cannot be used. The message names the file and the key at fault.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Quarn
