/*
 * Builds a project folder in two stages: item files are written as soon as they are put, while the
 * manifests and the project record wait for Publish. Both ways of putting an item end in Store,
 * which hashes the bytes, writes the file and enters it in the source's manifest. Changes to a
 * manifest go through Change, whose flag tells Publish what to write.
 */
#include "project_writer/ProjectWriter.h"

#include "platform/Files.h"
#include "syncmodel/items/SyncModelVisit.h"
#include "syncmodel/keys/MD5Hash.h"
#include "syncmodel/storage/FileUtils.h"
#include "syncmodel/storage/PlayerFile.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <Material.pb.h>
#include <Mesh.pb.h>
#include <Object.pb.h>
#include <ProjectServer/Common.pb.h>
#include <Texture.pb.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

namespace Quarn {
namespace {

/// Maps are otherwise written in no fixed order, which would give equal items different hashes.
std::string SerializeInOrder(const google::protobuf::MessageLite& message) {
    std::string bytes;
    {
        // The coded stream gives back the unused end of its buffer when it is destroyed. Both
        // streams therefore have to be gone before bytes is returned, or the string could end in
        // bytes that are not part of the message.
        google::protobuf::io::StringOutputStream output(&bytes);
        google::protobuf::io::CodedOutputStream coded(&output);
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return bytes;
}

} // namespace

ProjectWriter::ProjectWriter(std::filesystem::path folder, std::string projectId, std::string name)
    : m_Folder(std::move(folder)), m_ProjectId(std::move(projectId)), m_Name(std::move(name)) {}

std::string ProjectWriter::Put(const std::string& sourceId, const ISyncModel& item, const SyncBoundingBox& box) {
    // The visit recovers the concrete type, which supplies the kind for the key and the message.
    // PutData stamps the version before the hash is taken, so a new version gives the same item a
    // new hash.
    return VisitModel(item, [&](const auto& model) {
        return PutData(sourceId, PersistentKey(model.Kind(), model.Id.Value), model.ToData(), box);
    });
}

void ProjectWriter::Remove(const std::string& sourceId, const PersistentKey& key) {
    // Going through Change marks the source for the next Publish, and makes an empty source if the
    // id is new.
    Change(sourceId).Content.erase(key);
}

void ProjectWriter::Publish(DateTime time) {
    for (auto& [id, source] : m_Sources) {
        // The exchange reads and clears the flag in one step. A source without changes keeps its
        // manifest file and its earlier publishing time, even when others are published now.
        if (!std::exchange(source.hasChanged, false))
            continue;
        source.lastPublished = time;
        PlayerFile::SaveManifest(source.manifest, PlayerFile::GetManifestPath(m_Folder, id));
    }
    WriteRecord();
}

std::string ProjectWriter::Store(const std::string& sourceId, PersistentKey key,
                                 const google::protobuf::MessageLite& data, const SyncBoundingBox& box) {
    const std::string bytes = SerializeInOrder(data);
    std::string hash = HashingUtils::HashBytes(bytes).ToString();
    // The key is still needed for the path here, so it is moved only in the next step. The file is
    // in place before the manifest names its hash.
    ReplaceFile(PlayerFile::GetItemPath(PlayerFile::GetSourceFolder(m_Folder, sourceId), key, hash), bytes);
    Change(sourceId).Append(std::move(key), "", hash, box);
    return hash;
}

SyncManifest& ProjectWriter::Change(const std::string& sourceId) {
    // The lookup creates a missing source. The returned reference stays valid when more sources
    // are added, since a std::map does not move its elements.
    Source& source = m_Sources[sourceId];
    source.manifest.SourceId = sourceId;
    source.hasChanged = true;
    return source.manifest;
}

void ProjectWriter::WriteRecord() const {
    Morvane::HostedProject record;
    Morvane::Project& project = *record.mutable_project();
    project.set_id(m_ProjectId);
    project.set_name(m_Name);
    project.set_organizationid(m_Organization.Id);
    project.set_organizationname(m_Organization.Name);
    // This lists every source, changed or not, as the record is written whole. The id serves as
    // the name too.
    for (const auto& [id, source] : m_Sources) {
        Morvane::ProjectSource& listed = *record.add_sourcelist();
        listed.set_id(id);
        listed.set_name(id);
        listed.mutable_lastpublished()->set_seconds(source.lastPublished.UnixSeconds());
    }
    FileUtils::SaveMessage(record, m_Folder / PlayerStorage::k_ProjectDataFileName);
}

} // namespace Quarn
