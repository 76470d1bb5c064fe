#pragma once

#include "core/DateTime.h"
#include "syncmodel/account/QuarnProject.h"
#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/manifest/SyncManifest.h"
#include "syncmodel/storage/ProtobufVersioning.h"

#include "Id.pb.h"

#include <filesystem>
#include <map>

namespace google::protobuf {
class MessageLite;
}

namespace Quarn {

/// Plays the publisher: writes a project folder as the viewer stores it and the local services serve it. Items are
/// written at once, under the hash of their content; `Publish` makes them part of the project.
class ProjectWriter {
public:
    ProjectWriter(std::filesystem::path folder, std::string projectId, std::string name);

    const std::filesystem::path& Folder() const { return m_Folder; }
    void SetOrganization(QuarnOrganization organization) { m_Organization = std::move(organization); }

    /// Adds an item to a source, or replaces the one of the same kind and id, and tells its hash.
    std::string Put(const std::string& sourceId, const ISyncModel& item, const SyncBoundingBox& box = {});

    /// The same for a message, which can say what no record can, such as a transform given as a matrix.
    template <IModelData Message>
    std::string PutData(const std::string& sourceId, PersistentKey key, Message data, const SyncBoundingBox& box = {}) {
        *data.mutable_version() = ProtobufVersioning::GetCurrentVersionData();
        return Store(sourceId, std::move(key), data, box);
    }

    /// The item's file stays, for clients that still hold the old manifest.
    void Remove(const std::string& sourceId, const PersistentKey& key);

    /// A source's manifest as it stands, published or not. Throws std::out_of_range for an unknown source.
    const SyncManifest& Manifest(const std::string& sourceId) const { return m_Sources.at(sourceId).manifest; }

    /// Writes the manifests of the sources that changed, and the project's record.
    void Publish(DateTime time);

private:
    struct Source {
        SyncManifest manifest;
        DateTime lastPublished;
        bool hasChanged = false;
    };

    std::string Store(const std::string& sourceId, PersistentKey key, const google::protobuf::MessageLite& data,
                      const SyncBoundingBox& box);
    SyncManifest& Change(const std::string& sourceId);
    void WriteRecord() const;

    std::filesystem::path m_Folder;
    std::string m_ProjectId;
    std::string m_Name;
    QuarnOrganization m_Organization;
    std::map<std::string, Source> m_Sources;
};

} // namespace Quarn
