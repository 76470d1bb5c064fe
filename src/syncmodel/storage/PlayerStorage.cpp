/*
 * Maps a project to a folder of the form area, optional server, then id or name, and treats a
 * folder as a project when the record file is in it. Saving and looking up build the path the same
 * way, so a record is found again only with the same two folder options. Listing builds no paths:
 * it walks the tree down from the root and reads the records it meets.
 */
#include "syncmodel/storage/PlayerStorage.h"

#include "syncmodel/account/QuarnProject.h"
#include "syncmodel/remote/Logger.h"
#include "syncmodel/storage/FileUtils.h"

#include "ProjectServer/Common.pb.h"

#include <stdexcept>

namespace Quarn {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t k_MaxFolderNameLength = 50;
// Names of up to 50 + 6 = 56 characters stay whole; a longer one is cut to 50 and marked with
// "...".
constexpr std::size_t k_FolderNameTolerance = 6;

/// Area, server, project. Below that lie only the items, by the hundred thousand.
constexpr int k_ProjectFolderDepth = 3;

// Tests the folder itself before its children, so a depth of 3 looks at the root, areas, servers
// and projects. Without server folders the projects turn up one level sooner, and the walk still
// goes one level into them.
void FindProjectFolders(const fs::path& folder, int depthLeft, std::vector<fs::path>& found) {
    if (PlayerStorage::DoesFolderExist(folder))
        found.push_back(folder);
    if (depthLeft == 0)
        return;

    // A folder may be missing, or be deleted while we look.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_directory(ignored))
            FindProjectFolders(entry.path(), depthLeft - 1, found);
    }
}

} // namespace

PlayerStorage::PlayerStorage(fs::path root, bool useServerFolder, bool useProjectNameAsFolderName)
    : m_Storage(std::move(root)),
      m_UseServerFolder(useServerFolder),
      m_UseProjectNameAsFolderName(useProjectNameAsFolderName) {}

fs::path PlayerStorage::GetProjectFolder(const QuarnProject& project) const {
    return GetCurrentProjectFolder(project, project.IsLocalProject);
}

fs::path PlayerStorage::GetCurrentProjectFolder(const QuarnProject& project, bool isLocal) const {
    auto area = m_Storage.GetRootStorageFolder(!isLocal);
    if (m_UseServerFolder)
        area /= FileUtils::EncodePathComponent(project.Host.ServerName);

    const auto name = m_UseProjectNameAsFolderName
                          ? FileUtils::SanitizeName(project.Name, k_MaxFolderNameLength, k_FolderNameTolerance)
                          : project.ProjectId;
    // Encoding comes last and covers a raw id as well, so "../../x" becomes the single component
    // "..%2F..%2Fx". An empty name throws here.
    return area / FileUtils::EncodePathComponent(name);
}

bool PlayerStorage::DoesFolderExist(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(folder / k_ProjectDataFileName, ignored);
}

// Asks the local area first, since a project may be stored in both. A copy found only in the other
// area leaves `IsLocalProject` as it was; the flag is never cleared here.
bool PlayerStorage::HasLocalData(QuarnProject& project) const {
    try {
        if (!DoesFolderExist(GetCurrentProjectFolder(project, true)))
            return DoesFolderExist(GetCurrentProjectFolder(project, false));
    } catch (const std::invalid_argument&) {
        return false; // A project that has no folder cannot have been stored.
    }
    project.IsLocalProject = true;
    return true;
}

void PlayerStorage::SaveProjectData(const QuarnProject& project) const {
    if (!project.HostedProjectData)
        throw std::invalid_argument("The project '" + project.Name + "' has no record to store");
    FileUtils::SaveMessage(*project.HostedProjectData, GetProjectFolder(project) / k_ProjectDataFileName);
}

// A project stored in both areas is listed twice, because duplicates are not merged.
std::vector<std::shared_ptr<const Morvane::HostedProject>> PlayerStorage::GetLocalProjects() const {
    std::vector<fs::path> folders;
    FindProjectFolders(m_Storage.GetRoot(), k_ProjectFolderDepth, folders);

    std::vector<std::shared_ptr<const Morvane::HostedProject>> projects;
    for (const auto& folder : folders) {
        try {
            projects.push_back(std::make_shared<const Morvane::HostedProject>(
                FileUtils::ReadMessage<Morvane::HostedProject>(folder / k_ProjectDataFileName)));
        } catch (const std::runtime_error& error) {
            Logger::Warn(std::string("Skipping a stored project: ") + error.what());
        }
    }
    return projects;
}

} // namespace Quarn
