#pragma once

#include "core/Color.h"
#include "engine/widgets/PlaneTransform.h"
#include "engine/widgets/draw/PolygonWriter.h"
#include "engine/widgets/text/TextStyle.h"

#include <array>
#include <string>

namespace Quarn {

class FontLibrary;
class GlyphAtlas;
class TextLayout;
struct GlyphKey;

/// A rounded rectangle.
struct RoundedRect {
    Rect rect;
    Color color;
    float radius = 0.0f;
    /// Above 0, only a band of this width along the edge is drawn.
    float stroke = 0.0f;
    /// The colour at the bottom, or at the right.
    std::optional<Color> gradientTo{};
    bool gradientIsHorizontal = false;
};

/// Turns what visuals want drawn into triangles. They work in their widget's own coordinates; whatever is upright is
/// moved onto whole pixels, which keeps edges and text sharp at any scale.
class WidgetPainter {
public:
    WidgetPainter(WidgetMesh& mesh, FontLibrary& fonts, GlyphAtlas& atlas)
        : m_Writer(mesh), m_Fonts(fonts), m_Atlas(atlas) {}

    /// Starts on a widget. `clip` is in pixels.
    void Begin(const PlaneTransform& toPixels, const Rect& clip, float alpha, bool depthTested);
    /// From here on, draws only on the side of the line through `point` that `normal` points to.
    void Cut(Vec2 point, Vec2 normal);
    void CutTo(const Rect& rect);
    /// Takes back the cuts made since `Begin`.
    void Uncut();

    void Draw(const RoundedRect& shape);
    /// The shadow of a rounded rectangle that will be drawn over it.
    void DrawShadow(const Rect& rect, float radius, float reach, Color color);
    void DrawTriangle(const Rect& rect, Color color);
    /// Shows the part `uv` of a texture within the shape.
    void DrawTexture(const RoundedRect& shape, std::shared_ptr<Texture> texture, const Rect& uv);
    void DrawMaterial(const Rect& rect, Color color, std::shared_ptr<Material> material);
    void DrawIcon(const Rect& rect, const std::string& name, Color color);
    void DrawText(const TextLayout& text, Vec2 topLeft, Color color);
    /// Draws the ground of a stretch of the text or, given a thickness, a line under it.
    void DrawSpan(const TextLayout& text, Vec2 topLeft, TextSpan span, Color color, float thickness = 0.0f);

private:
    using Quad = std::array<WidgetVertex, 4>;

    /// A shape with its lengths in pixels. Its points are measured from its centre.
    struct PixelShape {
        const RoundedRect& shape;
        Vec2 center;
        Vec2 half;
        Vec3 edge;
    };

    Rect Snap(const Rect& rect) const;
    PixelShape ToPixels(const RoundedRect& shape) const;
    Quad Corners(const PixelShape& shape, Vec2 reach) const;
    Quad Outline(const PixelShape& shape) const;
    void DrawFrame(const Quad& outer, const Quad& inner);
    void DrawGlyph(GlyphKey key, Vec2 pen, Color color);
    void Write(std::span<const WidgetVertex> polygon, WidgetDrawState state = {});
    Vec4 Faded(Color color) const { return {color.r, color.g, color.b, color.a * m_Alpha}; }

    PolygonWriter m_Writer;
    FontLibrary& m_Fonts;
    GlyphAtlas& m_Atlas;
    PlaneTransform m_ToPixels;
    /// Pixels to a unit along each of the widget's axes.
    Vec2 m_Scale{1.0f};
    float m_Alpha = 1.0f;
    bool m_DepthTested = false;
};

} // namespace Quarn
