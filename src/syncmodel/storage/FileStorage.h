#pragma once

#include <filesystem>

namespace Quarn {

/// The root of the stored projects and its two areas: "Cache" for projects that were merely opened, "Storage" for
/// those downloaded to be kept.
class FileStorage {
public:
    /// Cleans the root. Throws std::invalid_argument for an empty path, which would mean the working directory.
    explicit FileStorage(std::filesystem::path root);

    /// Deletes every folder in the root but the two areas. Files and symbolic links stay.
    void CleanFolder() const;

    const std::filesystem::path& GetRoot() const { return m_RootFolder; }
    const std::filesystem::path& GetRootCacheFilePath() const { return m_CacheFolder; }
    const std::filesystem::path& GetLocalRootFilePath() const { return m_StorageFolder; }
    const std::filesystem::path& GetRootStorageFolder(bool useCache) const {
        return useCache ? m_CacheFolder : m_StorageFolder;
    }

private:
    std::filesystem::path m_RootFolder;
    std::filesystem::path m_CacheFolder;
    std::filesystem::path m_StorageFolder;
};

} // namespace Quarn
