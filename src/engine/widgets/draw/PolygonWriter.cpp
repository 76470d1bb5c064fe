/*
 * Clips each convex polygon against the half planes in `cuts`, one after another, and appends what
 * is left to the mesh as a fan of triangles. Both scratch vectors keep their storage between
 * polygons.
 */
#include "engine/widgets/draw/PolygonWriter.h"

#include <algorithm>

namespace Quarn {
namespace {

float Depth(const HalfPlane& plane, const WidgetVertex& vertex) {
    return glm::dot(plane.normal, vertex.position) - plane.distance;
}

WidgetVertex Between(const WidgetVertex& from, const WidgetVertex& to, float fraction) {
    // `edge` is copied rather than mixed, so both ends need the same one.
    return {glm::mix(from.position, to.position, fraction), glm::mix(from.uv, to.uv, fraction),
            glm::mix(from.color, to.color, fraction), glm::mix(from.box, to.box, fraction), from.edge};
}

} // namespace

void PolygonWriter::Write(std::span<const WidgetVertex> polygon, const WidgetDrawState& state) {
    m_Polygon.assign(polygon.begin(), polygon.end());
    for (const HalfPlane& plane : cuts) {
        if (std::ranges::any_of(m_Polygon, [&](const WidgetVertex& vertex) { return Depth(plane, vertex) < 0.0f; }))
            Cut(plane);
    }
    // Nothing left means no batch either.
    if (m_Polygon.size() < 3)
        return;

    // Only the last batch may grow; joining an earlier one would break the back to front order.
    if (m_Mesh.batches.empty() || m_Mesh.batches.back().state != state)
        m_Mesh.batches.push_back({state, static_cast<int>(m_Mesh.vertices.size()), 0});
    for (std::size_t i = 2; i < m_Polygon.size(); ++i) {
        m_Mesh.vertices.insert(m_Mesh.vertices.end(), {m_Polygon[0], m_Polygon[i - 1], m_Polygon[i]});
        m_Mesh.batches.back().vertexCount += 3;
    }
}

void PolygonWriter::Cut(const HalfPlane& plane) {
    m_Kept.clear();
    for (std::size_t i = 0; i < m_Polygon.size(); ++i) {
        const WidgetVertex& from = m_Polygon[i];
        const WidgetVertex& to = m_Polygon[(i + 1) % m_Polygon.size()];
        const float fromDepth = Depth(plane, from);
        const float toDepth = Depth(plane, to);
        if (fromDepth >= 0.0f)
            m_Kept.push_back(from);
        // The signs differ here, so the divisor can't be 0. Depths 3 and -1 give 3 / 4, three
        // quarters of the way to `to`.
        if ((fromDepth >= 0.0f) != (toDepth >= 0.0f))
            m_Kept.push_back(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    m_Polygon.swap(m_Kept);
}

} // namespace Quarn
