/*
 * Walks a directory tree and turns each project folder into a listing with its host kind, leaving
 * id and name empty for ServedProject to fill in.
 */
#include "local_services/projects/ProjectListing.h"

#include "ProjectServer/Common.pb.h"
#include "local_services/projects/ProjectFolder.h"
#include "syncmodel/account/QuarnProjectHost.h"

#include <algorithm>

namespace Quarn {
namespace fs = std::filesystem;

std::vector<ProjectListing> FindProjects(const fs::path& root) {
    // The descent stops at a folder with manifests, so a project nested inside another is not
    // listed.
    if (const ProjectFolder folder(root); folder.HasManifests()) {
        const bool isCloud = folder.ReadRecord().syncserver().machinename() == QuarnProjectHost::k_CloudServerName;
        return {{.folder = root, .host = isCloud ? HostKind::Cloud : HostKind::Network}};
    }

    std::vector<ProjectListing> listings;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.is_directory())
            std::ranges::move(FindProjects(entry.path()), std::back_inserter(listings));
    }
    // Directory iteration has no specified order, so the merged results are sorted.
    std::ranges::sort(listings, {}, &ProjectListing::folder);
    return listings;
}

} // namespace Quarn
