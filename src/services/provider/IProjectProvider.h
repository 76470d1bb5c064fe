#pragma once

#include "core/Cancellation.h"
#include "core/Task.h"
#include "services/projectserver/QuarnProjectCollection.h"

namespace Quarn {

/// Where a user's project list comes from.
class IProjectProvider {
public:
    virtual ~IProjectProvider() = default;

    /// Called on the main thread; the work goes on in the background.
    virtual Task<QuarnProjectCollection> ListProjects(const CancellationToken& cancellation) = 0;
};

} // namespace Quarn
