#pragma once

#include <stdexcept>

namespace Quarn {

/// Stored or served model data is of a version that this program does not read, or cannot be parsed at all.
class MorvaneVersionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A message that travels in chunks was cut short.
class IncompleteMessageException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bytes that are not a message of the expected type.
class InvalidMessageException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Quarn
