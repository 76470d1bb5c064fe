#include "core/Errors.h"

namespace Quarn {

AggregateError::AggregateError(std::vector<std::exception_ptr> errors)
    : std::runtime_error(errors.empty() ? std::string() : ErrorMessage(errors.front())), m_Errors(std::move(errors)) {}

std::string ErrorMessage(const std::exception_ptr& error) {
    if (const auto* standard = ErrorAs<std::exception>(error))
        return standard->what();
    return error ? "Unknown error" : "";
}

std::string DescribeError(const std::exception_ptr& error) {
    std::string text = ErrorMessage(error);
    for (auto cause = InnerError(error); cause; cause = InnerError(cause)) {
        if (const auto message = ErrorMessage(cause); !text.ends_with(message))
            text += ": " + message;
    }
    return text;
}

std::exception_ptr InnerError(const std::exception_ptr& error) {
    if (const auto* aggregate = ErrorAs<AggregateError>(error); aggregate && !aggregate->Errors().empty())
        return aggregate->Errors().front();
    const auto* nested = ErrorAs<std::nested_exception>(error);
    return nested ? nested->nested_ptr() : nullptr;
}

std::exception_ptr InnermostError(std::exception_ptr error) {
    while (auto cause = InnerError(error))
        error = std::move(cause);
    return error;
}

} // namespace Quarn
