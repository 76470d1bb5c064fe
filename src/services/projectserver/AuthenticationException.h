#pragma once

#include <stdexcept>

namespace Quarn {

/// The project server does not accept the user's token. The server's own answer is the nested error.
class AuthenticationException : public std::runtime_error {
public:
    AuthenticationException() : std::runtime_error("The access token is expired or invalid") {}
};

} // namespace Quarn
