#pragma once

#include "syncmodel/account/QuarnProject.h"

#include <stdexcept>
#include <vector>

namespace Quarn {

/// The result of one refresh of the project list. After a failure it holds the last list that the server sent.
struct QuarnProjectCollection {
    enum class StatusOption { Success, AuthenticationError, ConnectionError };

    std::vector<QuarnProject> Projects{};
    StatusOption Status = StatusOption::Success;
    std::string ErrorMessage{};
};

/// The project list could not be fetched from the server.
class ProjectListRefreshException : public std::runtime_error {
public:
    ProjectListRefreshException(const std::string& message, QuarnProjectCollection::StatusOption status)
        : std::runtime_error(message), Status(status) {}

    QuarnProjectCollection::StatusOption Status;
};

} // namespace Quarn
