#pragma once

#include "syncmodel/keys/SyncModelKind.h"
#include "syncmodel/manifest/SyncManifest.h"

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace Morvane {
class HostedProject;
}

namespace Quarn {

/// Reads a project folder for the servers, and notices when its manifests change. Safe on any thread.
///
/// Manifests are loaded on first use, so that listing a huge project costs nothing.
class ProjectFolder {
public:
    /// A source's manifest as it was at one time.
    struct Revision {
        std::string version;
        SyncManifestPtr manifest;
    };

    explicit ProjectFolder(std::filesystem::path path) : m_Path(std::move(path)) {}

    bool HasManifests() const;
    /// The content of "project.data"; an empty message when that is missing or unreadable.
    Morvane::HostedProject ReadRecord() const;

    std::vector<std::string> SourceIds();
    /// The last few revisions of a source, the current one last; empty for an unknown source.
    std::vector<Revision> Revisions(const std::string& sourceId);
    /// An item's message, still serialised; none when there is no such item.
    std::optional<std::string> ReadItem(const std::string& sourceId, SyncModelKind kind, const std::string& hash);

    /// Loads the manifest files that changed, and tells which sources changed, came or went. A folder that nobody has
    /// read yet has nothing to tell.
    std::vector<std::string> Rescan();

private:
    /// Differs between two contents of a file, even when both were written within one tick of the file system's clock.
    struct FileStamp {
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
        std::uintmax_t inode = 0;

        bool operator==(const FileStamp&) const = default;
    };

    struct Source {
        std::string id;
        FileStamp stamp;
        std::deque<Revision> revisions;
    };

    using Sources = std::map<std::filesystem::path, Source>;

    std::map<std::filesystem::path, FileStamp> ManifestFiles() const;
    std::vector<std::string> LoadChanges();
    bool Load(const std::filesystem::path& file, Source& source);
    void EnsureLoaded();
    Sources::const_iterator FindSource(const std::string& sourceId);

    const std::filesystem::path m_Path;
    std::mutex m_Mutex;
    bool m_IsLoaded = false;
    int m_LastVersion = 0;
    /// By manifest file.
    Sources m_Sources;
};

} // namespace Quarn
