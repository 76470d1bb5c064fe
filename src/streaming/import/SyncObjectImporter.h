#pragma once

#include "syncmodel/stream/SyncedData.h"

#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class IMaterialCache;
class IMeshCache;
class ISyncLightImporter;
class Material;
class Mesh;
class SceneObject;
struct SyncObject;

struct SyncObjectImportSettings {
    bool importLights = false;
    /// Stands in wherever an object's material is missing.
    std::shared_ptr<Material> defaultMaterial;
};

struct SyncObjectImportConfig {
    const IMeshCache& meshCache;
    const IMaterialCache& materialCache;
    SyncObjectImportSettings settings;
    /// None stands for a `SyncLightImporter`.
    const ISyncLightImporter* lightImport = nullptr;
};

/// What a built object uses, its descendants included, once for each use.
struct ObjectDependencies {
    std::vector<SyncedData<std::shared_ptr<Mesh>>> meshes;
};

/// Builds the tree of meshes, lights and points of interest that a sync object describes. An object whose mesh the
/// cache lacks is built without it.
class SyncObjectImporter {
public:
    explicit SyncObjectImporter(SyncObjectImportConfig config) : m_Config(std::move(config)) {}

    /// Fills an empty scene object. The sync object's own transform is not used: its instances place it.
    ObjectDependencies Import(const std::string& sourceId, const SyncObject& syncObject, SceneObject& target) const;
    /// Builds the content anew. The scene object keeps its binding and its visual, so handles to them stay good.
    ObjectDependencies Reimport(const std::string& sourceId, const SyncObject& syncObject, SceneObject& target) const;

private:
    void ImportTree(const std::string& sourceId, const SyncObject& syncObject, SceneObject& target,
                    ObjectDependencies& dependencies) const;
    void ImportMesh(const std::string& sourceId, const SyncObject& syncObject, SceneObject& target,
                    ObjectDependencies& dependencies) const;
    std::shared_ptr<Material> MaterialOfSlot(const std::string& sourceId, const SyncObject& syncObject,
                                             std::size_t slot) const;
    bool IsEmpty(const SyncObject& syncObject) const;

    SyncObjectImportConfig m_Config;
};

} // namespace Quarn
