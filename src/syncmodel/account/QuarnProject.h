#pragma once

#include "core/DateTime.h"
#include "syncmodel/account/QuarnProjectHost.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane {
class HostedProject;
}

namespace Quarn {

struct QuarnOrganization {
    std::string Id;
    std::string Name;

    bool operator==(const QuarnOrganization&) const = default;
};

/// A project as the viewer lists it. It is a value: background work takes its own copy, so the folder that a run
/// uses cannot change under it.
struct QuarnProject {
    /// Where a record came from.
    enum class SourceOption { Unspecifified = 0, LocalStorage = 1, ProjectServer = 2 };

    std::string ProjectId{};
    std::string Name{};
    /// Whether the project's files live in the "Storage" area, kept for offline use, rather than in the cache.
    bool IsLocalProject = false;
    std::optional<QuarnOrganization> Organization{};
    QuarnProjectHost Host{};
    SourceOption Source = SourceOption::Unspecifified;
    /// The latest publication time of any of the project's sources.
    DateTime LastPublished = DateTime::Min();
    /// `LastPublished` of the copy on this device.
    DateTime DownloadedLastPublished = DateTime::Min();
    /// The message that the record was built from; storage keeps it as "project.data".
    std::shared_ptr<const Morvane::HostedProject> HostedProjectData{};
    /// Whether the server's publication time differs from that of the copy on this device.
    bool HasUpdate = false;
};

} // namespace Quarn
