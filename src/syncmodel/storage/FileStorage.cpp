/*
 * Derives the two area folders from the root and, on construction, deletes the other folders in
 * it.
 */
#include "syncmodel/storage/FileStorage.h"

#include <stdexcept>
#include <utility>

namespace Quarn {

// The areas are built from the member, which is declared first, because the parameter has been
// moved from by then.
FileStorage::FileStorage(std::filesystem::path root)
    : m_RootFolder(std::move(root)), m_CacheFolder(m_RootFolder / "Cache"), m_StorageFolder(m_RootFolder / "Storage") {
    if (m_RootFolder.empty())
        throw std::invalid_argument("The project storage has no root folder");
    CleanFolder();
}

void FileStorage::CleanFolder() const {
    if (!is_directory(m_RootFolder))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(m_RootFolder)) {
        const auto name = entry.path().filename();
        const bool isArea = name == m_CacheFolder.filename() || name == m_StorageFolder.filename();
        // `symlink_status` does not follow a link, so a link to a folder does not count as a
        // directory here.
        if (!isArea && is_directory(entry.symlink_status()))
            remove_all(entry.path());
    }
}

} // namespace Quarn
