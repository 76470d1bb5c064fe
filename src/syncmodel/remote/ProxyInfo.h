#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// On Linux gRPC finds its proxy in the environment by itself. These read the two other forms in which a desktop may
// state one, for a platform that has to tell gRPC.
namespace Quarn {

struct ProxyInfo {
    std::string Host;
    std::string Port;

    bool operator==(const ProxyInfo&) const = default;
};

/// The content of ".proxyInfo.json", if the folder has one. Throws for a file that does not parse.
std::optional<ProxyInfo> ReadProxyInfo(const std::filesystem::path& programData);

/// The HTTP proxy of a system setting that reads "host:port" or "http=host:port;https=...", as a URL. Empty when it
/// names none.
std::string ParseProxyServer(std::string_view setting);

} // namespace Quarn
