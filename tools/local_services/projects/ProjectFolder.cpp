/*
 * Reads a project folder: its record, its manifests and the item files that belong to them.
 * Manifests are loaded on first demand and kept in m_Sources by file, each with its latest
 * revisions; Rescan compares file stamps and loads what changed. m_Mutex guards this state, and
 * the private steps that touch it expect the caller to hold it.
 */
#include "local_services/projects/ProjectFolder.h"

#include "ProjectServer/Common.pb.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "syncmodel/items/SyncModelDescriptorAttribute.h"
#include "syncmodel/storage/PlayerFile.h"

#include <sys/stat.h>

#include <algorithm>

namespace Quarn {
namespace fs = std::filesystem;
namespace {

// A client whose revision is older than these gets the whole manifest again.
constexpr std::size_t k_RevisionsKept = 4;

bool IsHexadecimal(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c); });
}

} // namespace

bool ProjectFolder::HasManifests() const {
    return !ManifestFiles().empty();
}

Morvane::HostedProject ProjectFolder::ReadRecord() const {
    Morvane::HostedProject record;
    // A missing file reads as empty text, which parses to an empty record. A failed parse can
    // leave some fields filled, hence the Clear.
    if (!record.ParseFromString(ReadFile(m_Path / "project.data").value_or("")))
        record.Clear();
    return record;
}

std::vector<std::string> ProjectFolder::SourceIds() {
    const std::scoped_lock lock(m_Mutex);
    EnsureLoaded();
    std::vector<std::string> ids;
    for (const auto& [file, source] : m_Sources) {
        // A manifest that has not been readable so far has an entry but no revision.
        if (!source.revisions.empty())
            ids.push_back(source.id);
    }
    return ids;
}

std::vector<ProjectFolder::Revision> ProjectFolder::Revisions(const std::string& sourceId) {
    const std::scoped_lock lock(m_Mutex);
    const auto found = FindSource(sourceId);
    if (found == m_Sources.end())
        return {};
    return {found->second.revisions.begin(), found->second.revisions.end()};
}

std::optional<std::string> ProjectFolder::ReadItem(const std::string& sourceId, SyncModelKind kind,
                                                   const std::string& hash) {
    std::unique_lock lock(m_Mutex);
    const auto found = FindSource(sourceId);
    // The hash becomes part of a file name, so text such as "../x" is turned down.
    if (found == m_Sources.end() || !IsHexadecimal(hash))
        return std::nullopt;
    // Items lie in a folder named after the manifest file, not the source id: tower.manifest has
    // its items in tower. The path is copied under the lock because a rescan may erase the entry
    // afterwards; the file is then read without holding up other callers.
    const fs::path sourceFolder = m_Path / found->first.stem();
    lock.unlock();

    const std::string_view extension = SyncModelDescriptorAttribute::FromSyncModelType(kind).Extension;
    return ReadFile(sourceFolder / (hash + std::string(extension)));
}

std::vector<std::string> ProjectFolder::Rescan() {
    const std::scoped_lock lock(m_Mutex);
    // Before the first load there is nothing to compare with, and the first query reads everything
    // anyway.
    return m_IsLoaded ? LoadChanges() : std::vector<std::string>();
}

std::map<fs::path, ProjectFolder::FileStamp> ProjectFolder::ManifestFiles() const {
    std::map<fs::path, FileStamp> files;
    std::error_code vanished;
    for (const auto& entry : fs::directory_iterator(m_Path, vanished)) {
        struct stat facts {};
        // The inode tells a replaced file from the old one even if size and time agree. A file
        // that vanishes after being listed fails stat and is skipped.
        if (entry.path().extension() == ".manifest" && ::stat(entry.path().c_str(), &facts) == 0)
            files[entry.path()] = {entry.last_write_time(vanished), std::uintmax_t(facts.st_size), facts.st_ino};
    }
    return files;
}

std::vector<std::string> ProjectFolder::LoadChanges() {
    const auto files = ManifestFiles();
    std::vector<std::string> changed;
    std::erase_if(m_Sources, [&](const auto& known) {
        const bool isGone = !files.contains(known.first);
        if (isGone)
            changed.push_back(known.second.id);
        return isGone;
    });
    for (const auto& [file, stamp] : files) {
        Source& source = m_Sources[file];
        // The new stamp is stored before loading, so an unreadable file is tried again only once
        // it changes, not at every scan.
        if (std::exchange(source.stamp, stamp) != stamp && Load(file, source))
            changed.push_back(source.id);
    }
    return changed;
}

bool ProjectFolder::Load(const fs::path& file, Source& source) {
    try {
        auto manifest = std::make_shared<const SyncManifest>(PlayerFile::LoadManifest(file));
        source.id = manifest->SourceId.empty() ? file.stem().string() : manifest->SourceId;
        // Versions count across the whole folder: two manifests loaded first get 1 and 2, and a
        // change to either gets 3. A failed load throws before this, so it uses up no number and
        // keeps the earlier revisions.
        source.revisions.push_back({std::to_string(++m_LastVersion), std::move(manifest)});
    } catch (const std::exception& error) {
        // The file may be half copied; the next change to it is picked up again.
        Log::Warning("Cannot read {}: {}", file.string(), error.what());
        return false;
    }
    if (source.revisions.size() > k_RevisionsKept)
        source.revisions.pop_front();
    return true;
}

void ProjectFolder::EnsureLoaded() {
    if (!std::exchange(m_IsLoaded, true))
        LoadChanges();
}

ProjectFolder::Sources::const_iterator ProjectFolder::FindSource(const std::string& sourceId) {
    EnsureLoaded();
    // The map is ordered by file, so this searches by id, and the first path wins if two manifests
    // share one.
    return std::ranges::find_if(m_Sources, [&](const auto& known) { return known.second.id == sourceId; });
}

} // namespace Quarn
