/*
 * Overlays the values of a JSON file on a copy of the deployment settings. A table maps dotted
 * keys to pointers into that copy, and the type of each pointer picks the check its value must
 * pass. The reader walks the document, looks up each key and stores the value through the pointer
 * it finds. A missing file, bad JSON, an unknown key or a value of the wrong kind ends in a
 * SettingsError, and the half-filled copy is dropped.
 */
#include "platform/DeploymentSettings.h"

#include "core/Uri.h"
#include "platform/Files.h"
#include "platform/Folders.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <variant>

namespace Quarn {

namespace {

using Json = nlohmann::json;

constexpr int k_HighestPort = 65535;

/// An address that tokens or keys are sent to.
struct TrustedAddress {
    // Wrapped so that std::visit picks the stricter Assign instead of the one for plain text.
    std::string* text;
};

using Field = std::variant<std::string*, TrustedAddress, std::vector<std::string>*, int*, bool*>;

// The entries point into `settings`, which must stay in place for as long as the map is used. A
// new field needs an entry here, or a file that names it is refused.
std::map<std::string, Field> FieldsOf(DeploymentSettings& settings) {
    return {
        {"cloud.globalDomain", &settings.cloud.globalDomain},
        {"cloud.chinaDomain", &settings.cloud.chinaDomain},
        {"cloud.testLabel", &settings.cloud.testLabel},
        {"cloud.stagingLabel", &settings.cloud.stagingLabel},
        {"cloud.projectSubdomain", &settings.cloud.projectSubdomain},
        {"cloud.matchmakerSubdomain", &settings.cloud.matchmakerSubdomain},
        {"local.hostPattern", &settings.local.hostPattern},
        {"local.projectPort", &settings.local.projectPort},
        {"local.projectWebPort", &settings.local.projectWebPort},
        {"local.matchmakerPort", &settings.local.matchmakerPort},
        {"identity.globalDomain", &settings.identity.globalDomain},
        {"identity.chinaDomain", &settings.identity.chinaDomain},
        {"identity.apiLabel", &settings.identity.apiLabel},
        {"identity.frontendLabel", &settings.identity.frontendLabel},
        {"identity.testInfix", &settings.identity.testInfix},
        {"identity.baseAddress", TrustedAddress{&settings.identity.baseAddress}},
        {"annotations.productionAddress", TrustedAddress{&settings.annotations.productionAddress}},
        {"annotations.stagingAddress", TrustedAddress{&settings.annotations.stagingAddress}},
        {"usageEvents.address", &settings.usageEvents.address},
        {"usageEvents.componentName", &settings.usageEvents.componentName},
        {"linkDomains", &settings.linkDomains},
        {"dashboardAddress", &settings.dashboardAddress},
        {"geocodingAddress", TrustedAddress{&settings.geocodingAddress}},
        {"enableExperimentalActorSystem", &settings.enableExperimentalActorSystem},
    };
}

class SettingsReader {
public:
    SettingsReader(std::filesystem::path file, DeploymentSettings& settings)
        : m_File(std::move(file)), m_Fields(FieldsOf(settings)) {}

    void Read() {
        const Json document = Parse();
        if (!document.is_object())
            Fail("it must hold one JSON object");
        ReadGroup(document, "");
    }

private:
    Json Parse() const {
        try {
            const auto text = ReadFile(m_File);
            // The SettingsError thrown here matches neither handler below, so it leaves with its
            // message unchanged.
            if (!text)
                Fail("it does not exist");
            return Json::parse(*text);
        } catch (const std::filesystem::filesystem_error& error) {
            Fail(error.code().message());
        } catch (const Json::exception& error) {
            Fail(fmt::format("it is not JSON ({})", error.what()));
        }
    }

    // Groups nest one level deep. "cloud" is no field but holds an object, so its member is looked
    // up as "cloud.testLabel"; a further object inside it meets a non-empty prefix and is refused.
    void ReadGroup(const Json& group, const std::string& prefix) {
        for (const auto& member : group.items()) {
            // Set before the lookup, since Assign and Require are given no key and name this one
            // in their messages.
            m_Key = prefix + member.key();
            if (const auto field = m_Fields.find(m_Key); field != m_Fields.end())
                std::visit([&](auto target) { Assign(target, member.value()); }, field->second);
            else if (prefix.empty() && member.value().is_object())
                ReadGroup(member.value(), m_Key + ".");
            else
                Fail(fmt::format("\"{}\" is not a setting", m_Key));
        }
    }

    void Assign(std::string* text, const Json& value) const {
        Require(value.is_string(), "a text");
        value.get_to(*text);
    }

    // A refused address is already stored when Require throws, but only in the copy that
    // OverriddenBy then abandons. Empty text passes.
    void Assign(TrustedAddress address, const Json& value) const {
        Assign(address.text, value);
        const auto uri = Uri::Parse(*address.text);
        Require(address.text->empty() || (uri && uri->IsSecureHttp()), "an https address, or http on loopback");
    }

    // The file's list replaces the earlier one whole, and an empty list is accepted.
    void Assign(std::vector<std::string>* texts, const Json& value) const {
        Require(value.is_array() && std::ranges::all_of(value, &Json::is_string), "a list of texts");
        value.get_to(*texts);
    }

    // Both 1 and 65535 pass; 0, 65536 and 80.0 do not, the last because the parser keeps it as a
    // floating-point number.
    void Assign(int* port, const Json& value) const {
        Require(value.is_number_integer() && value > 0 && value <= k_HighestPort, "a port number");
        value.get_to(*port);
    }

    void Assign(bool* flag, const Json& value) const {
        Require(value.is_boolean(), "true or false");
        value.get_to(*flag);
    }

    void Require(bool holds, const char* expectation) const {
        if (!holds)
            Fail(fmt::format("\"{}\" must be {}", m_Key, expectation));
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw SettingsError(fmt::format("The settings file {} cannot be used: {}.", m_File.string(), reason));
    }

    std::filesystem::path m_File;
    std::map<std::string, Field> m_Fields;
    std::string m_Key;
};

} // namespace

// Starts from empty texts, zero ports and a false switch, which remain for any key the shipped
// file omits.
DeploymentSettings DeploymentSettings::Shipped() {
    return DeploymentSettings().OverriddenBy(AssetsFolder() / "settings" / "deployment.json");
}

// Calls can be chained: a later file wins where both name a key, and keys it leaves out keep their
// value.
DeploymentSettings DeploymentSettings::OverriddenBy(const std::filesystem::path& file) const {
    DeploymentSettings settings = *this;
    SettingsReader(file, settings).Read();
    return settings;
}

} // namespace Quarn
