#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/manifest/SyncManifest.h"

#include <filesystem>
#include <string_view>

/// The files inside a project folder: "<source>.manifest" and "<source>/<hash><extension>".
///
/// All of these block and are safe on any thread. Saving stamps the data version and replaces the file in one step.
/// Loading throws MorvaneVersionException for a file of another version or one that does not parse,
/// std::invalid_argument for one that lacks a required field, and the file system's error for one that is missing.
namespace Quarn::PlayerFile {

inline constexpr std::string_view k_ManifestExtension = ".manifest";

// The paths stay inside the folder given, whatever a server sends: an empty source id, or a hash that is not 32
// hexadecimal digits, throws std::invalid_argument.
std::filesystem::path GetManifestPath(const std::filesystem::path& projectFolder, std::string_view sourceId);
std::filesystem::path GetSourceFolder(const std::filesystem::path& projectFolder, std::string_view sourceId);
std::filesystem::path GetItemPath(const std::filesystem::path& sourceFolder, const PersistentKey& key,
                                  std::string_view hash);

std::string_view PersistentKeyToExtension(const PersistentKey& key);
std::string_view SyncModelTypeToExtension(SyncModelKind kind);

void Save(const ISyncModel& item, const std::filesystem::path& path);
SyncModelPtr LoadSyncModel(const std::filesystem::path& sourceFolder, const PersistentKey& key, std::string_view hash);

void SaveManifest(const SyncManifest& manifest, const std::filesystem::path& path);
SyncManifest LoadManifest(const std::filesystem::path& path);

} // namespace Quarn::PlayerFile
