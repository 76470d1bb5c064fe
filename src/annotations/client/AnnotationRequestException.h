#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quarn {

/// A request to the annotation service that failed, or whose answer could not be read.
class AnnotationRequestException : public std::runtime_error {
public:
    explicit AnnotationRequestException(const std::string& message, std::int64_t statusCode = 0)
        : std::runtime_error(message), m_StatusCode(statusCode) {}

    /// The HTTP status of the answer; 0 when none came.
    std::int64_t StatusCode() const { return m_StatusCode; }

private:
    std::int64_t m_StatusCode;
};

} // namespace Quarn
