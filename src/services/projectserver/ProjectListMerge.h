#pragma once

#include "syncmodel/account/QuarnProject.h"

#include <vector>

namespace Morvane {
class ListViewerProjectsResponse;
}

namespace Quarn {

/// The list that the user sees: the server's projects, each marked when its copy on this device is out of date, and
/// then the copies of those projects of the user's that the server did not list. Unusable records are logged and left
/// out, so that one of them cannot hide the rest.
std::vector<QuarnProject> MergeProjectList(const Morvane::ListViewerProjectsResponse& response,
                                           const std::vector<std::shared_ptr<const Morvane::HostedProject>>& stored,
                                           std::string_view machineName);

} // namespace Quarn
