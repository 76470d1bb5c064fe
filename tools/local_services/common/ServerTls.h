#pragma once

#include <filesystem>

namespace Quarn {

/// A server's certificate chain and private key, both PEM files. A server given them speaks only TLS.
struct ServerTls {
    std::filesystem::path certificate;
    std::filesystem::path key;

    bool operator==(const ServerTls&) const = default;
};

} // namespace Quarn
