#include "core/Uri.h"

#include "core/Text.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace Quarn {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(url, part, &text, 0);
    const CurlText owner(text, curl_free);
    return text ? text : "";
}

/// curl is more forgiving than we want: it takes one to three slashes after the scheme.
bool HasHostAfterScheme(std::string_view text) {
    const auto rest = text.substr(std::min(text.find(':'), text.size()));
    return rest.starts_with("://") && !rest.starts_with(":///");
}

std::optional<Uri> ParseOnce(std::string_view text) {
    if (!HasHostAfterScheme(text) || std::ranges::any_of(text, [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return std::nullopt;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;

    Uri uri{.scheme = ToLowerAscii(UrlPart(url.get(), CURLUPART_SCHEME)),
            .host = ToLowerAscii(UrlPart(url.get(), CURLUPART_HOST)),
            .port = ParseNumber<uint16_t>(UrlPart(url.get(), CURLUPART_PORT)),
            .path = UrlPart(url.get(), CURLUPART_PATH),
            .query = UrlPart(url.get(), CURLUPART_QUERY),
            .fragment = UrlPart(url.get(), CURLUPART_FRAGMENT)};
    // curl decodes escapes in the host at every reading: one that is left after this one would make each later
    // reading, and the connection, name another host than the one checked now.
    if (uri.host.empty() || uri.host.find('%') != std::string::npos)
        return std::nullopt;
    return uri;
}

} // namespace

std::optional<Uri> Uri::Parse(std::string_view text) {
    // curl decodes an escaped host but reads numbers such as "127.1" as addresses only in a literal one. Reading the
    // text again as written out gives the host that a connection would go to, and an address that reads back as itself.
    const auto uri = ParseOnce(text);
    return uri ? ParseOnce(uri->ToString()) : std::nullopt;
}

std::string Uri::Authority() const {
    return port ? host + ":" + std::to_string(*port) : host;
}

std::string Uri::Origin() const {
    return scheme + "://" + Authority();
}

std::string Uri::ToString() const {
    return Origin() + path + (query.empty() ? "" : "?" + query) + (fragment.empty() ? "" : "#" + fragment);
}

bool Uri::IsLoopback() const {
    constexpr uint32_t k_LoopbackNetwork = 127;
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> 24 == k_LoopbackNetwork;
    return host == "localhost" || host == "[::1]";
}

std::optional<std::string> Uri::QueryValue(std::string_view name) const {
    for (const std::string_view parameter : Split(query, '&')) {
        const auto equals = parameter.find('=');
        if (PercentDecode(parameter.substr(0, equals)) == name)
            return equals == std::string_view::npos ? std::string() : PercentDecode(parameter.substr(equals + 1));
    }
    return std::nullopt;
}

std::string PercentEncode(std::string_view text) {
    if (text.empty())
        return {};
    const CurlText encoded(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return encoded ? encoded.get() : "";
}

std::string PercentDecode(std::string_view text) {
    if (text.empty())
        return {};
    int length = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length), curl_free);
    return decoded ? std::string(decoded.get(), length) : std::string();
}

} // namespace Quarn
