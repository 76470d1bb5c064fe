// A model item as a sync server sends it, through conversion and into the engine's resources and scene objects.
// The first byte picks the kind; the rest is the carrier message.

#include "FuzzInput.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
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

#include "ServiceModels.pb.h"

#include <stdexcept>

namespace Quarn {
namespace {

/// Finds a resource for every key, so that objects reach their meshes and materials.
struct AnyCaches final : IMeshCache, IMaterialCache, ITextureCache {
    std::shared_ptr<Mesh> GetMesh(const StreamKey&) const override { return mesh; }
    std::shared_ptr<Material> GetMaterial(const StreamKey&) const override { return material; }
    std::shared_ptr<Texture> GetTexture(const StreamKey&) const override { return texture; }

    std::shared_ptr<Mesh> mesh = Primitives::Cube();
    std::shared_ptr<Material> material = std::make_shared<Material>();
    std::shared_ptr<Texture> texture = std::make_shared<Texture>();
};

struct BindingObjects final : IObjectCache {
    SyncObjectBinding* CreateInstance(const StreamKey& objectKey, SceneObject& parent) override {
        auto& binding = parent.CreateChild("instance").Add<SyncObjectBinding>();
        binding.streamKey = objectKey;
        return &binding;
    }
};

template <class Model>
SyncedData<std::shared_ptr<const Model>> Synced(const SyncModelPtr& item) {
    const auto model = SyncModelAs<Model>(item);
    Fuzz::Expect(model != nullptr, "a carrier converts to the item of its own kind");
    return {StreamKey::FromSyncId<Model>("source", model->Id), model};
}

template <class Asset>
SyncModelPtr Convert(std::string_view bytes) {
    Asset asset;
    if (!asset.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        return nullptr;
    return AssetExtensions::ToSyncModel(asset);
}

void Import(SyncModelKind kind, std::string_view bytes) {
    static const AnyCaches caches;
    static Scene scene;
    switch (kind) {
    case SyncModelKind::Mesh:
        if (const auto item = Convert<Morvane::MeshAsset>(bytes)) {
            const auto mesh = SyncMeshImporter().Import(Synced<SyncMesh>(item));
            Fuzz::Expect(mesh->VertexCount() == SyncModelAs<SyncMesh>(item)->Vertices.size(),
                         "an imported mesh keeps every vertex");
        }
        break;
    case SyncModelKind::Texture:
        if (const auto item = Convert<Morvane::TextureAsset>(bytes))
            SyncTextureImporter().Import(Synced<SyncTexture>(item));
        break;
    case SyncModelKind::Material:
        if (const auto item = Convert<Morvane::MaterialAsset>(bytes))
            SyncMaterialImporter(&caches).Import(Synced<SyncMaterial>(item));
        break;
    case SyncModelKind::Object:
        if (const auto item = Convert<Morvane::ObjectAsset>(bytes)) {
            const SyncObjectImporter importer(
                {caches, caches, {.importLights = true, .defaultMaterial = caches.material}});
            SceneObject& target = scene.Create("object");
            importer.Import("source", *SyncModelAs<SyncObject>(item), target);
            importer.Reimport("source", *SyncModelAs<SyncObject>(item), target);
        }
        break;
    case SyncModelKind::ObjectInstance:
        if (const auto item = Convert<Morvane::ObjectInstanceAsset>(bytes))
            ImportersUtils::ApplyInstance(scene.Create("instance"), SyncModelAs<SyncObjectInstance>(item));
        break;
    case SyncModelKind::Prefab:
        if (const auto item = Convert<Morvane::PrefabAsset>(bytes)) {
            BindingObjects objects;
            SyncPrefabImporter::Import(scene, SyncModelAs<SyncPrefab>(item), objects);
        }
        break;
    }
    scene.Clear();
}

} // namespace
} // namespace Quarn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    if (size == 0)
        return 0;
    const auto kind = static_cast<SyncModelKind>(data[0] % 6);
    try {
        Import(kind, Fuzz::AsText(data + 1, size - 1));
    } catch (const std::invalid_argument&) {
        // A message that lacks a required field, or a mesh whose indices are not whole triangles of its vertices.
    }
    return 0;
}
