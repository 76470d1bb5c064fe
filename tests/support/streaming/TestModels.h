#pragma once

#include "engine/render/Image.h"
#include "support/streaming/MemoryModelProvider.h"
#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/items/SyncTexture.h"

/// The items of small test models. Each is named after its id.
namespace Quarn::TestModels {

/// Fills the box from (0, 0, 0) to (1, 1, 1).
SyncMesh CubeMesh(SyncId id);
/// From (0, 0, 0) to (1, 1, 0), facing -z.
SyncMesh QuadMesh(SyncId id);
SyncTexture PictureTexture(SyncId id, const Image& picture);
/// An alpha below 1 makes it glass.
SyncMaterial PlainMaterial(SyncId id, SyncColor color = SyncColor::White);
SyncObject MeshObject(SyncId id, SyncId meshId, SyncId materialId = {});

/// An instance of a cube or quad object, stretched to fill a box.
struct Box {
    std::string id;
    Vec3 min{0};
    Vec3 size{1};
    /// The parameter "Category", unless empty.
    std::string category{};
    std::string objectId = "cube";
    std::string source = MemoryModelProvider::k_Source;

    SyncObjectInstance Instance() const;
    SyncBoundingBox BoundingBox() const { return {min, min + size}; }
};

/// Publishes the instance, or a new version of it.
void PutBox(MemoryModelProvider& model, const Box& box);
/// Publishes an object with a cube mesh and a plain material, all three under the same id.
void PutCubeObject(MemoryModelProvider& model, const std::string& id = "cube", SyncColor color = SyncColor::White,
                   const std::string& source = MemoryModelProvider::k_Source);
/// A project with the object "cube" and these instances.
std::shared_ptr<MemoryModelProvider> ModelOfBoxes(const std::vector<Box>& boxes);

} // namespace Quarn::TestModels
