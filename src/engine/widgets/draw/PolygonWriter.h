#pragma once

#include "engine/widgets/draw/DrawList.h"

#include <span>

namespace Quarn {

/// The side of a line on which `dot(normal, point) >= distance`.
struct HalfPlane {
    Vec2 normal{};
    float distance = 0.0f;
};

/// Appends convex polygons to a draw list. It cuts them to shape here, so that clipping costs the graphics processor
/// nothing and never splits a batch.
class PolygonWriter {
public:
    explicit PolygonWriter(DrawList& list) : m_List(list) {}

    /// Only what lies within all of these is written.
    std::vector<HalfPlane> cuts;

    void Write(std::span<const WidgetVertex> polygon, const DrawState& state);

private:
    void Cut(const HalfPlane& plane);

    DrawList& m_List;
    std::vector<WidgetVertex> m_Polygon;
    std::vector<WidgetVertex> m_Kept;
};

} // namespace Quarn
