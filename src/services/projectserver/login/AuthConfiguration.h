#pragma once

#include <string>

namespace Quarn {

struct Platform;

/// The fixed names of the exchange with the identity service, and its pages for the provider now selected.
namespace AuthConfiguration {

inline constexpr std::string_view UriScheme = "morvane";
inline constexpr std::string_view JwtTokenFileName = "jwttoken.data";
/// The query parameter in which a link carries a token.
inline constexpr std::string_view JwtParamName = "jwt";

std::string LoginUrl(const Platform& platform, const std::string& loginState);
std::string LogoutUrl(const Platform& platform);

} // namespace AuthConfiguration
} // namespace Quarn
