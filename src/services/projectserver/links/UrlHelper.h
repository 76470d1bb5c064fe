#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quarn {

/// The enumerators are also the hosts that name the routes in a link.
enum class DeepLinkRoute { none = 0, implicitcallbacklogin = 1, openprojectrequest = 2, opensharelink = 3 };

struct DeepLink {
    DeepLinkRoute route = DeepLinkRoute::none;
    /// The query's "jwt", or "".
    std::string token{};
    /// The query's "state", or "".
    std::string state{};
    /// The path, still escaped, split at every slash.
    std::vector<std::string> segments{};

    bool operator==(const DeepLink&) const = default;
};

namespace UrlHelper {

/// None for a text that is no link of ours. A link whose host is one of `linkDomains`, or lies below one, is a
/// sharing link.
std::optional<DeepLink> TryParseDeepLink(std::string_view link, std::span<const std::string> linkDomains);

} // namespace UrlHelper
} // namespace Quarn
