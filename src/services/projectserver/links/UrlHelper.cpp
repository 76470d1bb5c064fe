#include "services/projectserver/links/UrlHelper.h"

#include "core/Text.h"
#include "core/Uri.h"
#include "services/projectserver/login/AuthConfiguration.h"

#include <algorithm>
#include <array>

namespace Quarn::UrlHelper {
namespace {

constexpr std::array<std::pair<std::string_view, DeepLinkRoute>, 4> k_RoutesByHost{{
    {"none", DeepLinkRoute::none},
    {"implicitcallbacklogin", DeepLinkRoute::implicitcallbacklogin},
    {"openprojectrequest", DeepLinkRoute::openprojectrequest},
    {"opensharelink", DeepLinkRoute::opensharelink},
}};

bool IsWithin(const std::string& host, const std::string& domain) {
    return !domain.empty() && ("." + host).ends_with("." + ToLowerAscii(domain));
}

std::optional<DeepLinkRoute> FindRoute(const Uri& uri, std::span<const std::string> linkDomains) {
    for (const auto& [host, route] : k_RoutesByHost) {
        if (uri.host == host)
            return route;
    }
    if (uri.host == "implicit" && uri.path.starts_with("/callback/login"))
        return DeepLinkRoute::implicitcallbacklogin;
    if (std::ranges::any_of(linkDomains, [&](const std::string& domain) { return IsWithin(uri.host, domain); }))
        return DeepLinkRoute::opensharelink;
    return std::nullopt;
}

} // namespace

std::optional<DeepLink> TryParseDeepLink(std::string_view link, std::span<const std::string> linkDomains) {
    const auto uri = Uri::Parse(link);
    const auto route = uri ? FindRoute(*uri, linkDomains) : std::nullopt;
    if (!route)
        return std::nullopt;

    const std::vector<std::string_view> pieces = Split(uri->path, '/');
    return DeepLink{.route = *route,
                    .token = uri->QueryValue(AuthConfiguration::JwtParamName).value_or(""),
                    .state = uri->QueryValue("state").value_or(""),
                    .segments = std::vector<std::string>(pieces.begin() + 1, pieces.end())};
}

} // namespace Quarn::UrlHelper
