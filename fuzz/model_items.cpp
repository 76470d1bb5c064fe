// A model item as a sync server sends it, through conversion and into the engine's resources and scene objects.
// The first byte picks the kind, as `SyncModelKind` numbers them, plus 6 for the stored form; the rest is the carrier
// message, or the stored file.

#include "FuzzInput.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Files.h"
#include "services/protocols/AssetExtensions.h"
#include "streaming/import/ImportersUtils.h"
#include "streaming/import/SyncMaterialImporter.h"
#include "streaming/import/SyncMeshImporter.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/import/SyncObjectImporter.h"
#include "streaming/import/SyncPrefabImporter.h"
#include "streaming/import/SyncTextureImporter.h"
#include "streaming/pipeline/Caches.h"
#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/items/SyncPrefab.h"
#include "syncmodel/items/SyncTexture.h"
#include "syncmodel/storage/PlayerFile.h"
#include "syncmodel/storage/StorageExceptions.h"

#include "ServiceModels.pb.h"

#include <stdexcept>
#include <type_traits>

namespace Quarn {
namespace {

/// Finds a resource for every key, so that objects reach their meshes and materials.
struct AnyCaches final : IMeshCache, IMaterialCache, ITextureCache {
    // The three getters ignore the key and hand out the same shared resource each time, so the
    // path taken for a missing mesh, material or texture is not reached through this type.
    std::shared_ptr<Mesh> GetMesh(const StreamKey&) const override { return mesh; }
    std::shared_ptr<Material> GetMaterial(const StreamKey&) const override { return material; }
    std::shared_ptr<Texture> GetTexture(const StreamKey&) const override { return texture; }

    std::shared_ptr<Mesh> mesh = Primitives::Cube();
    std::shared_ptr<Material> material = std::make_shared<Material>();
    std::shared_ptr<Texture> texture = std::make_shared<Texture>();
};

// Stands in for the cache that prefab import asks for instances. Each call adds a new child to the
// parent, even for a key seen before, and returns its binding with the key set. The caller gets a
// plain pointer, and this type keeps no record of what it made.
struct BindingObjects final : IObjectCache {
    SyncObjectBinding* CreateInstance(const StreamKey& objectKey, SceneObject& parent) override {
        auto& binding = parent.CreateChild("instance").Add<SyncObjectBinding>();
        binding.streamKey = objectKey;
        return &binding;
    }
};

// Wraps a model with the key that the importers expect, built from the model type, its id and the
// fixed source name "source". ImportObject passes the same source name to its importer.
template <class Model>
SyncedData<std::shared_ptr<const Model>> Synced(const std::shared_ptr<const Model>& model) {
    return {StreamKey::FromSyncId<Model>("source", model->Id), model};
}

/// As a sync server sends it.
SyncModelPtr Receive(SyncModelKind kind, std::string_view bytes) {
    // The argument only carries the message type, so one lambda serves the six carriers. Bytes
    // that do not parse give null, which the entry point skips. An exception from the conversion
    // is not caught here and reaches the entry point.
    const auto convert = [&]<class Asset>(std::type_identity<Asset>) -> SyncModelPtr {
        Asset asset;
        if (!asset.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
            return nullptr;
        SyncModelPtr item = AssetExtensions::ToSyncModel(asset);
        Fuzz::Expect(item && item->Kind() == kind, "a carrier converts to the item of its own kind");
        return item;
    };
    switch (kind) {
    case SyncModelKind::Object:
        return convert(std::type_identity<Morvane::ObjectAsset>{});
    case SyncModelKind::ObjectInstance:
        return convert(std::type_identity<Morvane::ObjectInstanceAsset>{});
    case SyncModelKind::Prefab:
        return convert(std::type_identity<Morvane::PrefabAsset>{});
    case SyncModelKind::Mesh:
        return convert(std::type_identity<Morvane::MeshAsset>{});
    case SyncModelKind::Material:
        return convert(std::type_identity<Morvane::MaterialAsset>{});
    case SyncModelKind::Texture:
        return convert(std::type_identity<Morvane::TextureAsset>{});
    }
    // Needed for the compiler, as the switch has no default. The entry point reduces the kind to 0
    // to 5 before it calls.
    return nullptr;
}

/// As an earlier run stored it in the project's folder.
SyncModelPtr Load(SyncModelKind kind, std::string_view bytes) {
    // The key's name and the hash are fixed, so an input overwrites the file that the last one of
    // its kind left. The hash has 32 digits because item paths are refused for other lengths. The
    // same folder, key and hash must go to GetItemPath and LoadSyncModel, or the bytes written
    // would not be the ones loaded.
    const PersistentKey key(kind, "item");
    const std::string hash(32, '0');
    const auto& folder = Fuzz::ScratchFolder();
    ReplaceFile(PlayerFile::GetItemPath(folder, key, hash), bytes);
    try {
        SyncModelPtr item = PlayerFile::LoadSyncModel(folder, key, hash);
        Fuzz::Expect(item && item->Kind() == kind, "a stored item loads as its own kind");
        return item;
    } catch (const MorvaneVersionException&) {
        return nullptr; // Not a message, or one of another version: it is fetched again.
    }
}

// Imports over a mesh that already has content, so that both outcomes can be checked: a refusal
// must leave the cube's counts, and a success must give the model's.
void ImportMesh(const std::shared_ptr<const SyncMesh>& model) {
    // The cube is built once and serves as the reference. Each run changes a copy of it, never the
    // cube itself.
    static const auto cube = Primitives::Cube();
    const auto mesh = std::make_shared<Mesh>(*cube);
    try {
        SyncMeshImporter().Reimport(Synced(model), *mesh);
    } catch (const std::invalid_argument&) {
        Fuzz::Expect(mesh->VertexCount() == cube->VertexCount() && mesh->TriangleCount() == cube->TriangleCount(),
                     "a mesh that cannot be imported leaves the old one as it was");
        // Passed on so that the checks below, which hold only for an imported mesh, are skipped.
        // The entry point catches it as an ordinary refusal.
        throw;
    }
    Fuzz::Expect(mesh->VertexCount() == model->Vertices.size(), "an imported mesh keeps every vertex");
    // This holds for a model without normals or texture coordinates as well: the importer has to
    // fill them in, one for each vertex.
    Fuzz::Expect(mesh->Normals().size() == mesh->VertexCount() && mesh->Uvs().size() == mesh->VertexCount(),
                 "an imported mesh has a normal and a texture coordinate for each vertex");
}

void ImportObject(Scene& scene, const SyncObject& object) {
    static const AnyCaches caches;
    // The one object is passed twice, as the mesh cache and as the material cache. Lights are
    // switched on so that their import is exercised too.
    const SyncObjectImporter importer({caches, caches, {.importLights = true, .defaultMaterial = caches.material}});
    SceneObject& target = scene.Create("object");
    // The binding is added before the import, and a handle is kept because it can be tested after
    // the component is gone, which a reference cannot. It must still be valid after both calls.
    const Handle<SyncObjectBinding> binding(target.Add<SyncObjectBinding>());
    importer.Import("source", object, target);
    importer.Reimport("source", object, target);
    Fuzz::Expect(static_cast<bool>(binding), "an object that is imported again keeps its binding");
}

// Sends the item to the importer of its kind. The item must not be null, as its kind is read at
// once. The casts rely on the check in Receive or Load that the kind matches the one asked for.
void Import(const SyncModelPtr& item) {
    static const AnyCaches caches;
    static Scene scene;
    switch (item->Kind()) {
    case SyncModelKind::Mesh:
        ImportMesh(SyncModelAs<SyncMesh>(item));
        break;
    case SyncModelKind::Texture:
        SyncTextureImporter().Import(Synced(SyncModelAs<SyncTexture>(item)));
        break;
    case SyncModelKind::Material:
        SyncMaterialImporter(&caches).Import(Synced(SyncModelAs<SyncMaterial>(item)));
        break;
    case SyncModelKind::Object:
        ImportObject(scene, *SyncModelAs<SyncObject>(item));
        break;
    case SyncModelKind::ObjectInstance:
        ImportersUtils::ApplyInstance(scene.Create("instance"), SyncModelAs<SyncObjectInstance>(item));
        break;
    case SyncModelKind::Prefab: {
        BindingObjects objects;
        SyncPrefabImporter::Import(scene, SyncModelAs<SyncPrefab>(item), objects);
        break;
    }
    }
    // The scene is static and outlives the call, so the objects that this item added are removed
    // here.
    scene.Clear();
}

} // namespace
} // namespace Quarn

// Turns one input into an item and imports it. Only std::invalid_argument counts as a proper
// refusal; another exception that gets this far ends the run and is reported as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    const auto input = Fuzz::ReadKind(data, size);
    if (!input)
        return 0;
    // The remainder gives the item's kind and the quotient the form. A value of 8 gives kind 2 in
    // the stored form (8 / 6 = 1), while 13 gives kind 1 as received (13 / 6 = 2, which is even).
    const auto kind = static_cast<SyncModelKind>(input->kind % 6);
    const bool isStored = input->kind / 6 % 2 == 1;
    const std::string_view bytes = input->rest;
    try {
        if (const SyncModelPtr item = isStored ? Load(kind, bytes) : Receive(kind, bytes))
            Import(item);
    } catch (const std::invalid_argument&) {
        // A message that lacks a required field, or a mesh whose indices are not whole triangles of its vertices.
    }
    return 0;
}
