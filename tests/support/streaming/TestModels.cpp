/*
 * Makes sync items from primitives, pictures and plain values, and puts them into a
 * `MemoryModelProvider`. Items refer to each other by id only: a box's instance names an object,
 * which names a mesh and a material. Nothing here checks those links, so the order of putting them
 * is free.
 */
#include "support/streaming/TestModels.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/Primitives.h"

namespace Quarn::TestModels {
namespace {

SyncMesh FromPrimitive(const SyncId& id, const Mesh& primitive) {
    SyncMesh mesh(id, id.Value);
    // Moves the lowest corner to the origin, so that an instance's position is the corner of its
    // box and its scale is the size. A primitive from -0.5 to 0.5 ends up from 0 to 1.
    for (const Vec3& position : primitive.Positions())
        mesh.Vertices.push_back(position - primitive.GetBounds().min);
    mesh.Normals.assign(primitive.Normals().begin(), primitive.Normals().end());
    mesh.Uvs.assign(primitive.Uvs().begin(), primitive.Uvs().end());
    mesh.SubMeshes.emplace_back().Triangles.assign(primitive.Indices(0).begin(), primitive.Indices(0).end());
    return mesh;
}

} // namespace

SyncMesh CubeMesh(SyncId id) {
    return FromPrimitive(id, *Primitives::Cube());
}

SyncMesh QuadMesh(SyncId id) {
    return FromPrimitive(id, *Primitives::Quad());
}

SyncTexture PictureTexture(SyncId id, const Image& picture) {
    SyncTexture texture(id, id.Value);
    const std::string file = EncodePng(picture);
    texture.Source.assign(file.begin(), file.end());
    return texture;
}

SyncMaterial PlainMaterial(SyncId id, SyncColor color) {
    SyncMaterial material(id, id.Value);
    // The alpha travels in `Alpha` alone: (1, 0, 0, 0.5) gives an albedo of (1, 0, 0, 1) and an
    // `Alpha` of 0.5.
    material.AlbedoColor = {color.R, color.G, color.B, 1};
    material.Alpha = color.A;
    return material;
}

SyncObject MeshObject(SyncId id, SyncId meshId, SyncId materialId) {
    SyncObject object(id, id.Value);
    object.MeshId = std::move(meshId);
    object.MaterialIds = {std::move(materialId)};
    return object;
}

SyncObjectInstance Box::Instance() const {
    SyncObjectInstance instance(id, id);
    instance.ObjectId = objectId;
    // With `min` (2, 0, 0) and `size` (3, 1, 0) the scale is (3, 1, 1), which takes the quad's
    // corner (1, 1, 0) to (5, 1, 0).
    instance.Transform.Position = min;
    // A quad has no depth to stretch.
    instance.Transform.Scale = {size.x, size.y, size.z == 0 ? 1 : size.z};
    if (!category.empty())
        instance.Metadata.emplace().Parameters["Category"] = {category, "Identity", true};
    return instance;
}

void PutBox(MemoryModelProvider& model, const Box& box) {
    model.Put(box.Instance(), box.BoundingBox(), box.source);
}

// The three can share an id because a key is made for a model type as well as an id.
void PutCubeObject(MemoryModelProvider& model, const std::string& id, SyncColor color, const std::string& source) {
    model.Put(CubeMesh(id), {}, source);
    model.Put(PlainMaterial(id, color), {}, source);
    model.Put(MeshObject(id, id, id), {}, source);
}

// A box whose `objectId` is not "cube" needs its object put separately.
std::shared_ptr<MemoryModelProvider> ModelOfBoxes(const std::vector<Box>& boxes) {
    auto model = std::make_shared<MemoryModelProvider>();
    PutCubeObject(*model);
    for (const Box& box : boxes)
        PutBox(*model, box);
    return model;
}

} // namespace Quarn::TestModels
