/*
 * Stores sync models and manifests as protobuf files, one to a file. Saving turns the model into
 * its message, stamps the version on it and writes it; loading parses the file, checks the version
 * and only then builds the model. An item is found by its hash and by the extension that belongs
 * to its key, so loading needs the same key and hash from which the path was made for saving.
 */
#include "syncmodel/storage/PlayerFile.h"

#include "syncmodel/items/SyncModelDescriptorAttribute.h"
#include "syncmodel/items/SyncModelVisit.h"
#include "syncmodel/keys/MD5Hash.h"
#include "syncmodel/storage/ArenaMessage.h"
#include "syncmodel/storage/FileUtils.h"
#include "syncmodel/storage/ProtobufVersioning.h"
#include "syncmodel/storage/StorageExceptions.h"

#include "Manifest.pb.h"
#include "Material.pb.h"
#include "Mesh.pb.h"
#include "Object.pb.h"
#include "Texture.pb.h"

#include <exception>

namespace Quarn::PlayerFile {

namespace fs = std::filesystem;

namespace {

// Writes the version into the caller's message, which is why the parameter is not const. Load
// checks that version when the file is read back.
template <IModelData Message>
void SaveModel(Message& data, const fs::path& path) {
    *data.mutable_version() = ProtobufVersioning::GetCurrentVersionData();
    FileUtils::SaveMessage(data, path);
}

template <class Record>
Record Load(const fs::path& path) {
    // The message goes away with its arena when this function returns, so the record must not keep
    // references into it.
    ArenaMessage<ModelDataOf<Record>> data;
    try {
        FileUtils::ReadMessage(*data, path);
    } catch (const InvalidMessageException&) {
        // Content that does not parse is reported as a version mismatch, with the parse error
        // nested inside. A missing file raises a filesystem_error, which passes through unchanged.
        std::throw_with_nested(
            MorvaneVersionException(ProtobufVersioning::VersionExceptionMessage(ProtobufVersioning::Version)));
    }
    // Must come before FromData, so that data of a refused version is never interpreted.
    ProtobufVersioning::CheckVersion(*data);
    return Record::FromData(*data);
}

} // namespace

fs::path GetManifestPath(const fs::path& projectFolder, std::string_view sourceId) {
    // `+=` appends to the last component without replacing anything: the source "a.b" keeps its
    // full name, and its manifest lies beside its folder, not inside.
    return GetSourceFolder(projectFolder, sourceId) += k_ManifestExtension;
}

fs::path GetSourceFolder(const fs::path& projectFolder, std::string_view sourceId) {
    return projectFolder / FileUtils::EncodePathComponent(sourceId);
}

fs::path GetItemPath(const fs::path& sourceFolder, const PersistentKey& key, std::string_view hash) {
    // The hash is parsed and written out again, so the file name uses the spelling of MD5Hash and
    // not that of the caller.
    return sourceFolder / MD5Hash::FromHex(hash).ToString().append(PersistentKeyToExtension(key));
}

std::string_view PersistentKeyToExtension(const PersistentKey& key) {
    return SyncModelDescriptorAttribute::FromPersistentKey(key).Extension;
}

std::string_view SyncModelTypeToExtension(SyncModelKind kind) {
    return SyncModelDescriptorAttribute::FromSyncModelType(kind).Extension;
}

void Save(const ISyncModel& item, const fs::path& path) {
    // Gives the lambda the concrete model type, from which the matching message type follows.
    VisitModel(item, [&](const auto& model) {
        auto data = model.ToData();
        SaveModel(data, path);
    });
}

SyncModelPtr LoadSyncModel(const fs::path& sourceFolder, const PersistentKey& key, std::string_view hash) {
    const auto path = GetItemPath(sourceFolder, key, hash);
    // Comes from the same descriptor as the extension in the path, so the file and the type it is
    // read as agree.
    const auto kind = SyncModelDescriptorAttribute::FromPersistentKey(key).SyncModelType;
    return VisitKind(kind, [&]<class Model>(std::type_identity<Model>) -> SyncModelPtr {
        return std::make_shared<const Model>(Load<Model>(path));
    });
}

void SaveManifest(const SyncManifest& manifest, const fs::path& path) {
    // The manifest fills a message that exists already, which lets its many entries live in the
    // arena.
    ArenaMessage<Morvane::ManifestData> data;
    manifest.ToData(*data);
    SaveModel(*data, path);
}

SyncManifest LoadManifest(const fs::path& path) {
    return Load<SyncManifest>(path);
}

} // namespace Quarn::PlayerFile
