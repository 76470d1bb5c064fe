#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

/// An absolute address of the form scheme://host[:port][/path][?query][#fragment].
struct Uri {
    /// Lower case.
    std::string scheme;
    /// Lower case; an IPv6 address keeps its brackets.
    std::string host;
    /// Only when the text names one.
    std::optional<uint16_t> port;
    /// Still escaped; at least "/".
    std::string path = "/";
    /// Still escaped, without the question mark.
    std::string query;
    std::string fragment;

    /// None unless the text has a scheme and a host and is free of spaces and control characters.
    static std::optional<Uri> Parse(std::string_view text);

    /// host[:port]
    std::string Authority() const;
    /// scheme://host[:port]
    std::string Origin() const;
    std::string ToString() const;

    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
    bool IsLoopback() const;
    /// https anywhere, or plain http that never leaves this machine: where a secret may be sent.
    bool IsSecureHttp() const { return scheme == "https" || (scheme == "http" && IsLoopback()); }

    /// The unescaped value of the first query parameter of that name.
    std::optional<std::string> QueryValue(std::string_view name) const;

    bool operator==(const Uri&) const = default;
};

/// Escapes every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

/// Undoes percent escapes; a plus stays a plus.
std::string PercentDecode(std::string_view text);

} // namespace Quarn
