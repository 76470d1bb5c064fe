#pragma once

#include "syncmodel/storage/FileStorage.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Morvane {
class HostedProject;
}

namespace Quarn {

struct QuarnProject;

/// Says where a project's folder is and keeps the project's record in it; `PlayerFile` deals with the rest of its
/// content. An immutable value, safe on any thread.
class PlayerStorage {
public:
    static constexpr std::string_view k_ProjectDataFileName = "project.data";

    /// Cleans the root, as `FileStorage` does.
    PlayerStorage(std::filesystem::path root, bool useServerFolder, bool useProjectNameAsFolderName);

    /// The folder in the area that the project's `IsLocalProject` chooses. It always lies inside that area: an empty
    /// id or server name throws std::invalid_argument.
    std::filesystem::path GetProjectFolder(const QuarnProject& project) const;
    std::filesystem::path GetCurrentProjectFolder(const QuarnProject& project, bool isLocal) const;

    /// Whether the folder holds a project record.
    static bool DoesFolderExist(const std::filesystem::path& folder);

    /// Whether either area holds the project. One found in "Storage" is marked local.
    bool HasLocalData(QuarnProject& project) const;

    /// Throws std::invalid_argument for a project without `HostedProjectData`.
    void SaveProjectData(const QuarnProject& project) const;

    /// The records of both areas. One that cannot be read is logged and left out.
    std::vector<std::shared_ptr<const Morvane::HostedProject>> GetLocalProjects() const;

private:
    FileStorage m_Storage;
    bool m_UseServerFolder;
    bool m_UseProjectNameAsFolderName;
};

} // namespace Quarn
