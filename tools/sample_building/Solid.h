#pragma once

#include "core/Geometry.h"
#include "sample_building/Finishes.h"
#include "syncmodel/items/SyncMesh.h"

namespace Quarn::Sample {

/// A mesh put together from simple shapes, with a sub-mesh for each finish.
class Solid {
public:
    /// Between two opposite corners, in any order.
    Solid& Box(Finish finish, const Vec3& corner, const Vec3& opposite);
    /// A bar of the given cross-section whose axis runs between two points.
    Solid& Beam(Finish finish, const Vec3& from, const Vec3& to, float width, float depth);
    Solid& Tube(Finish finish, const Vec3& from, const Vec3& to, float radius, int sides);
    /// A faceted, slightly uneven ball, for foliage.
    Solid& Crown(Finish finish, const Vec3& center, const Vec3& radii);

    void Translate(const Vec3& offset);

    const SyncMesh& Mesh() const { return m_Mesh; }
    const std::vector<Finish>& Finishes() const { return m_Finishes; }
    Bounds GetBounds() const;
    size_t TriangleCount() const;

private:
    void AddBox(Finish finish, const Placement& placement);
    /// The corners run clockwise seen from outside. Without normals the face is flat.
    void AddFace(Finish finish, const std::vector<Vec3>& corners, const std::vector<Vec3>& normals = {});

    SyncMesh m_Mesh;
    std::vector<Finish> m_Finishes;
};

} // namespace Quarn::Sample
