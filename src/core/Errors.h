#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quarn {

/// Work stopped because it was asked to.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("The operation was cancelled.") {}
};

/// The failures of several tasks that were awaited together. Its message is that of the first.
class AggregateError : public std::runtime_error {
public:
    explicit AggregateError(std::vector<std::exception_ptr> errors);

    const std::vector<std::exception_ptr>& Errors() const { return m_Errors; }

private:
    std::vector<std::exception_ptr> m_Errors;
};

/// The error's own message; empty for no error.
std::string ErrorMessage(const std::exception_ptr& error);

/// The messages of the error and of all its causes, outermost first.
std::string DescribeError(const std::exception_ptr& error);

/// The cause of an error thrown with `std::throw_with_nested`, or the first part of an `AggregateError`; else none.
std::exception_ptr InnerError(const std::exception_ptr& error);

/// The end of the chain of causes.
std::exception_ptr InnermostError(std::exception_ptr error);

/// The error as an `E` if it is one. The pointer lives as long as `error` does.
template <class E>
const E* ErrorAs(const std::exception_ptr& error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const E& typed) {
        return &typed;
    } catch (...) {
        return nullptr;
    }
    return nullptr;
}

} // namespace Quarn
