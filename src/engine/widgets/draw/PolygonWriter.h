#pragma once

#include "engine/widgets/draw/WidgetMesh.h"

#include <span>

namespace Quarn {

/// The side of a line on which `dot(normal, point) >= distance`.
struct HalfPlane {
    Vec2 normal{};
    float distance = 0.0f;
};

/// Appends convex polygons to a mesh. It cuts them to shape here, so that clipping costs the graphics processor
/// nothing and never splits a batch.
class PolygonWriter {
public:
    explicit PolygonWriter(WidgetMesh& mesh) : m_Mesh(mesh) {}

    /// Only what lies within all of these is written.
    std::vector<HalfPlane> cuts;

    void Write(std::span<const WidgetVertex> polygon, const WidgetDrawState& state);

private:
    void Cut(const HalfPlane& plane);

    WidgetMesh& m_Mesh;
    std::vector<WidgetVertex> m_Polygon;
    std::vector<WidgetVertex> m_Kept;
};

} // namespace Quarn
