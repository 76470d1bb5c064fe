#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Quarn {

/// The kind of sync server that a project appears to live on.
enum class HostKind {
    /// The viewer retries failed calls, and offers annotations.
    Cloud,
    Network,
    /// The user's own machine: the viewer finds it through the service info file and sends it no token.
    Local,
};

/// A project folder, and how the project server presents it.
struct ProjectListing {
    /// Holds "<source>.manifest" and "<source>/<hash>.<kind>" for each source, and usually "project.data".
    std::filesystem::path folder;
    /// When empty, the id in "project.data", or else the folder's name.
    std::string id{};
    /// When empty, the name in "project.data", or else the id.
    std::string name{};
    HostKind host = HostKind::Network;
    /// The ids of the users whose project this is; when empty, it is everybody's.
    std::vector<std::string> members{};
    /// A project that is not online appears only among the user's project ids, as when its server is switched off.
    bool isOnline = true;
    /// Replaces the address of the local sync server.
    std::vector<std::string> endpoints{};
};

/// A listing for every project folder at or below `root`, in path order. A project whose "project.data" names the
/// cloud as its server stays on the cloud.
std::vector<ProjectListing> FindProjects(const std::filesystem::path& root);

} // namespace Quarn
