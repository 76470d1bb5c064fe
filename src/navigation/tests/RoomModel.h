#pragma once

#include "support/streaming/TestModels.h"

namespace Quarn {

/// A room of white quads: a floor at y = 0 from x 2 to 12 and z 3 to 11, and walls 3 high at x = 2 facing +x and at
/// z = 11 facing -z. `put(item, box)` receives each item in turn.
template <class PutItem>
void PutRoom(PutItem&& put) {
    put(TestModels::QuadMesh("quad"), SyncBoundingBox());
    put(TestModels::PlainMaterial("quad"), SyncBoundingBox());
    put(TestModels::MeshObject("quad", "quad", "quad"), SyncBoundingBox());
    const auto quad = [&](const std::string& id, const Vec3& position, const Vec3& angles, const Vec2& size,
                          const Vec3& min, const Vec3& max) {
        SyncObjectInstance instance(id, id);
        instance.ObjectId = "quad";
        instance.Transform.Position = position;
        instance.Transform.Rotation = FromEuler(angles);
        instance.Transform.Scale = {size, 1};
        put(instance, SyncBoundingBox(min, max));
    };
    quad("floor", {2, 0, 3}, {90, 0, 0}, {10, 8}, {2, 0, 3}, {12, 0, 11});
    quad("west wall", {2, 0, 3}, {0, -90, 0}, {8, 3}, {2, 0, 3}, {2, 3, 11});
    quad("north wall", {2, 0, 11}, {0, 0, 0}, {10, 3}, {2, 0, 11}, {12, 3, 11});
}

} // namespace Quarn
