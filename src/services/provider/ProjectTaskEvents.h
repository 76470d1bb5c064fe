#pragma once

#include "core/Event.h"
#include "services/projectserver/RuntimeProject.h"

#include <exception>
#include <vector>

namespace Quarn {

/// What the project tasks report, always on the main thread. Every run ends in one event of completion, failure or
/// cancellation; a failure has already been logged.
struct ProjectTaskEvents {
    /// The steps done, their total, and what is being done; every frame once the total is known.
    using ProgressEvent = Event<int, int, std::string>;

    /// Also raised when the server could not be asked, with the last list that it sent.
    Event<std::vector<RuntimeProjectPtr>> projectsRefreshCompleted;
    Event<std::exception_ptr> projectsRefreshFailed;

    ProgressEvent projectDownloadProgressChanged;
    Event<RuntimeProjectPtr> projectDataDownloaded;
    Event<RuntimeProjectPtr, std::exception_ptr> projectDownloadFailed;
    Event<RuntimeProjectPtr> projectDownloadCanceled;

    ProgressEvent projectDeleteProgressChanged;
    Event<RuntimeProjectPtr> projectLocalDataDeleted;
    Event<RuntimeProjectPtr, std::exception_ptr> projectDeleteFailed;
    /// Raised whenever a user is cleared or replaced, with the project last deleted or none.
    Event<RuntimeProjectPtr> projectDeleteCanceled;
};

} // namespace Quarn
