#pragma once

#include "core/Geometry.h"

#include <memory>
#include <vector>

namespace Quarn {

class Material;
class Texture;

/// A corner of a triangle. Lengths are in pixels.
struct WidgetVertex {
    Vec2 position{};
    Vec2 uv{};
    Vec4 color{};
    /// The vertex as seen from the centre of its shape (xy), and half the shape's size (zw).
    Vec4 box{};
    /// The corner radius, the width of the band that is drawn, and one over the width of the edge's fade.
    Vec3 edge{};
};

/// How a run of triangles is shaded, from the cheapest way up.
enum class WidgetShading {
    Opaque,   ///< Vertex colours, without blending: the inside of a large solid panel.
    Flat,     ///< Vertex colours, blended.
    Shapes,   ///< Rounded shapes and glyphs.
    Textured, ///< A texture within a rounded shape.
    Custom,   ///< A material's own shader.
};

struct WidgetDrawState {
    WidgetShading shading = WidgetShading::Shapes;
    std::shared_ptr<Texture> texture{};
    std::shared_ptr<Material> material{};
    bool depthTested = false;

    bool operator==(const WidgetDrawState&) const = default;
};

/// Triangles that are drawn in one call.
struct WidgetBatch {
    WidgetDrawState state;
    int firstVertex = 0;
    int vertexCount = 0;
};

/// A canvas as triangles, back to front.
struct WidgetMesh {
    std::vector<WidgetVertex> vertices;
    std::vector<WidgetBatch> batches;
};

} // namespace Quarn
