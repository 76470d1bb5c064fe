#pragma once

#include <stdexcept>

namespace Quarn {

/// A sync server that cannot be reached, or a local sync service that cannot be found. The cause is nested in it.
class ConnectionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Quarn
