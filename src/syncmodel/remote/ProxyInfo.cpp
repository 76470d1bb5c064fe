/*
 * Reads a proxy either from a JSON file or from the text of a system setting. The two functions
 * are independent of each other.
 */
#include "syncmodel/remote/ProxyInfo.h"

#include "core/Text.h"
#include "platform/Files.h"

#include <nlohmann/json.hpp>

namespace Quarn {

namespace {

std::string_view HttpEntry(std::string_view setting) {
    constexpr std::string_view k_Prefix = "http=";
    // Without a "=" the setting is a single proxy for every protocol.
    if (setting.find('=') == std::string_view::npos)
        return setting;
    for (const auto entry : Split(setting, ';')) {
        // The "=" in the prefix keeps "https=b:2" from matching: "https=b:2;http=a:1" gives "a:1".
        if (entry.starts_with(k_Prefix))
            return entry.substr(k_Prefix.size());
    }
    return {};
}

} // namespace

std::optional<ProxyInfo> ReadProxyInfo(const std::filesystem::path& programData) {
    const auto text = ReadFile(programData / ".proxyInfo.json");
    if (!text)
        return std::nullopt;
    const auto json = nlohmann::json::parse(*text);
    // A missing key takes the default, but a value that is not a string, such as a bare number,
    // throws.
    return ProxyInfo{json.value("Host", ""), json.value("Port", "")};
}

std::string ParseProxyServer(std::string_view setting) {
    const std::string proxy(HttpEntry(setting));
    return proxy.empty() || proxy.starts_with("http://") ? proxy : "http://" + proxy;
}

} // namespace Quarn
