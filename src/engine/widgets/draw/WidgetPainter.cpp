/*
 * Turns shapes, text and icons in a widget's coordinates into polygons in pixels, which the writer
 * then clips. `Begin` has to come first for each widget, since it sets the transform, scale, alpha
 * and clip that the drawing methods rely on. Shapes are snapped by `ToPixels` and become quads in
 * `Corners`, while glyphs get their place from the atlas. Both use the default shading, so text
 * and shapes that follow each other can share a batch.
 */
#include "engine/widgets/draw/WidgetPainter.h"

#include "engine/widgets/draw/GlyphAtlas.h"
#include "engine/widgets/text/FontLibrary.h"
#include "engine/widgets/text/TextLayout.h"

namespace Quarn {
namespace {

// The cuts that `Begin` sets. They stay at the front of the list, so that `Uncut` can drop the
// rest by length alone.
constexpr std::size_t k_ClipEdges = 4;
// In order around the rectangle from the bottom left, y pointing up. `DrawFrame` relies on
// neighbours here being neighbours on the outline.
constexpr std::array<Vec2, 4> k_Corners{{{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}};
/// A band, or a shape, so wide that its far edge is never reached.
constexpr float k_Boundless = 4096.0f;
/// From this many pixels across, a shape's plain inside is worth a draw call of its own.
constexpr float k_LargeSide = 128.0f;
constexpr float k_ShadowDrop = 0.25f;
constexpr float k_HighlightRadius = 2.0f;

Vec2 RoundToPixel(Vec2 point) {
    return glm::floor(point + 0.5f);
}

int Steps(float pixels) {
    return RoundToInt(pixels * GlyphKey::k_StepsPerPixel);
}

void MapTexture(std::span<WidgetVertex, 4> quad, const Rect& uv) {
    // `box` runs from minus half the size to plus half. With a half width of 50, x = -50 lands on
    // the left edge of `uv` and x = 50 on the right one.
    for (WidgetVertex& vertex : quad)
        vertex.uv = uv.Center() + uv.Size() * Vec2(vertex.box) / Vec2(vertex.box.z, vertex.box.w) / 2.0f;
}

} // namespace

void WidgetPainter::Begin(const PlaneTransform& toPixels, const Rect& clip, float alpha, bool depthTested) {
    m_ToPixels = toPixels;
    m_Scale = toPixels.Scale();
    m_Alpha = alpha;
    m_DepthTested = depthTested;
    const Vec2 min = RoundToPixel(clip.min);
    const Vec2 max = RoundToPixel(clip.max);
    // An upper bound is a lower bound on the negated axis: x <= max.x is written as -x >= -max.x.
    m_Writer.cuts = {{{1.0f, 0.0f}, min.x}, {{0.0f, 1.0f}, min.y}, {{-1.0f, 0.0f}, -max.x}, {{0.0f, -1.0f}, -max.y}};
}

// Transforms the line's direction and takes the normal from that, because a normal transformed
// directly would not stay perpendicular under uneven scaling. A mirroring transform has a negative
// determinant, and its sign puts the kept side back where it belongs.
void WidgetPainter::Cut(Vec2 point, Vec2 normal) {
    const Vec2 line = m_ToPixels.Turn({-normal.y, normal.x});
    const Vec2 pixelNormal = Vec2(line.y, -line.x) * glm::sign(m_ToPixels.Determinant());
    m_Writer.cuts.push_back({pixelNormal, glm::dot(pixelNormal, m_ToPixels.Apply(point))});
}

void WidgetPainter::CutTo(const Rect& rect) {
    Cut(rect.min, {1.0f, 0.0f});
    Cut(rect.min, {0.0f, 1.0f});
    Cut(rect.max, {-1.0f, 0.0f});
    Cut(rect.max, {0.0f, -1.0f});
}

void WidgetPainter::Uncut() {
    m_Writer.cuts.resize(k_ClipEdges);
}

void WidgetPainter::Draw(const RoundedRect& shape) {
    // A clear `color` may still fade into a visible `gradientTo`.
    if (shape.rect.IsEmpty() || (shape.color.a <= 0.0f && !shape.gradientTo))
        return;
    const PixelShape pixels = ToPixels(shape);
    const float shorterHalf = std::min(pixels.half.x, pixels.half.y);
    const bool isBand = shape.stroke > 0.0f;
    // The square that just fits a corner's arc stands this far in from the edges.
    const float band = isBand ? pixels.edge.y : 0.0f;
    // A corner radius of 20 gives 20 * 0.293 = 5.86, rounded up to 6, and one more pixel for the
    // soft edge makes 7. Within that distance from the edges lies everything that needs the
    // rounded shading.
    const float rim = std::ceil(band + pixels.edge.x * (1.0f - std::numbers::sqrt2_v<float> / 2.0f)) + 1.0f;
    // One quad does when no inside would be left, or when a filled shape is too small for the
    // split to pay. A band is split at any size that allows it, since its empty middle then costs
    // nothing.
    if (rim >= shorterHalf || (!isBand && 2.0f * shorterHalf < k_LargeSide)) {
        Write(Outline(pixels));
        return;
    }

    const Quad inner = Corners(pixels, pixels.half - rim);
    if (!isBand) {
        // The corners already include the widget's alpha, so a fading panel falls back to
        // blending.
        const bool opaque =
            std::ranges::all_of(inner, [](const WidgetVertex& vertex) { return vertex.color.a >= 1.0f; });
        Write(inner, {opaque ? WidgetShading::Opaque : WidgetShading::Flat});
    }
    DrawFrame(Outline(pixels), inner);
}

void WidgetPainter::DrawShadow(const Rect& rect, float radius, float reach, Color color) {
    const Vec2 drop(0.0f, reach * k_ShadowDrop);
    // This needs a name of its own, because `PixelShape` keeps a reference to it.
    const RoundedRect shape{{rect.min - drop, rect.max - drop}, color, radius};
    PixelShape pixels = ToPixels(shape);
    const float fade = reach * m_Scale.x;
    // The part that the shape will cover is left out. The hole is drawn in by the radius and by as
    // much as the shadow drops, so it doesn't show below the shape; for a small shape it shrinks
    // to a point.
    const Vec2 hidden = glm::max(pixels.half - pixels.edge.x - fade * k_ShadowDrop, 0.0f);
    // The fade is centred on the edge and reaches `fade` pixels to both sides. With 8 pixels that
    // is a width of 16, hence 0.5 / 8.
    pixels.edge.z = 0.5f / fade;
    DrawFrame(Corners(pixels, pixels.half + fade), Corners(pixels, hidden));
}

void WidgetPainter::DrawTriangle(const Rect& rect, Color color) {
    if (rect.IsEmpty())
        return;
    // The two slanted sides are the sides of a box's corner, which gives them the box's smooth edge.
    const Vec2 size = rect.Size() * m_Scale;
    // The unit normal of the right slanted side; the left one mirrors it in x. A triangle 20
    // pixels wide and 10 high gives (0.71, 0.71).
    const Vec2 slope = glm::normalize(Vec2(size.y, size.x / 2.0f));
    const Vec2 apex(rect.Center().x, rect.max.y);
    // Moves the slanted sides out by one pixel, measured across them, to make room for the soft
    // edge. For the normal (0.71, 0.71) the tip rises by 1.41 pixels and the base grows by as much
    // at both ends.
    const Vec2 tip = apex + Vec2(0.0f, 1.0f / slope.y) / m_Scale;
    const Vec2 flare = Vec2(1.0f / slope.x, 0.0f) / m_Scale;
    std::array<WidgetVertex, 3> triangle;
    std::ranges::transform(std::array{rect.min - flare, Vec2(rect.max.x, rect.min.y) + flare, tip}, triangle.begin(),
                           [&](Vec2 point) -> WidgetVertex {
                               const Vec2 offset = (point - apex) * m_Scale;
                               // How far the point lies beyond the right side and beyond the left
                               // side. Adding the box's half size to both puts the box's corner at
                               // the apex. The tip in the example above comes out at (1, 1).
                               const Vec2 outside(glm::dot(offset, slope), glm::dot(offset, {-slope.x, slope.y}));
                               return {m_ToPixels.Apply(point),
                                       GlyphAtlas::k_SolidPoint,
                                       Faded(color),
                                       Vec4(outside + k_Boundless, Vec2(k_Boundless)),
                                       {0.0f, k_Boundless, 1.0f}};
                           });
    Write(triangle);
}

void WidgetPainter::DrawTexture(const RoundedRect& shape, std::shared_ptr<Texture> texture, const Rect& uv) {
    if (shape.rect.IsEmpty())
        return;
    Quad quad = Outline(ToPixels(shape));
    MapTexture(quad, uv);
    Write(quad, {.shading = WidgetShading::Textured, .texture = std::move(texture)});
}

void WidgetPainter::DrawMaterial(const Rect& rect, Color color, std::shared_ptr<Material> material) {
    if (rect.IsEmpty())
        return;
    const RoundedRect shape{rect, color};
    const PixelShape pixels = ToPixels(shape);
    // Uses the plain rectangle even when turned, so the material gets `uv` from exactly 0 to 1.
    Quad quad = Corners(pixels, pixels.half);
    MapTexture(quad, {Vec2(0.0f), Vec2(1.0f)});
    Write(quad, {.shading = WidgetShading::Custom, .material = std::move(material)});
}

void WidgetPainter::DrawIcon(const Rect& rect, const std::string& name, Color color) {
    const std::optional<ShapedGlyph> glyph = m_Fonts.Icon(name);
    if (!glyph)
        return;
    // An icon fills its em square, which stands on the baseline.
    const float pixels = std::round(std::min(rect.Width(), rect.Height()) * m_Scale.y);
    // The bottom left of a square centred in the rectangle.
    Vec2 pen = rect.Center() - pixels / m_Scale.y / 2.0f;
    if (m_ToPixels.IsUpright())
        pen = m_ToPixels.Unapply(RoundToPixel(m_ToPixels.Apply(pen)));
    DrawGlyph({glyph->font, glyph->id, Steps(pixels)}, pen, color);
}

void WidgetPainter::DrawText(const TextLayout& text, Vec2 topLeft, Color color) {
    const bool upright = m_ToPixels.IsUpright();
    const float size = text.Style().size;
    const int sizeSteps = Steps(size * m_Scale.y);
    Vec2 lineStart = topLeft - Vec2(0.0f, text.Baseline());
    for (const TextLine& line : text.Lines()) {
        // Starting each line on a whole pixel gives its glyphs the same fractions wherever the
        // text stands, and so the same bitmaps.
        const Vec2 start = upright ? m_ToPixels.Unapply(RoundToPixel(m_ToPixels.Apply(lineStart))) : lineStart;
        for (const PlacedGlyph& glyph : line.glyphs) {
            Vec2 pen = start + Vec2(glyph.x + glyph.shiftX * size, glyph.shiftY * size);
            int shift = 0;
            if (upright) {
                // The bitmap goes on whole pixels, and is drawn with the fraction that is left.
                const Vec2 pixel = m_ToPixels.Apply(pen);
                // Rounds to steps before taking the whole pixel, which keeps `shift` within 0 to
                // 3. At 10.3 there are 41 steps, so pixel 10 and shift 1. At 10.9 there are 44, so
                // pixel 11 and shift 0, where flooring first would have given pixel 10 and shift
                // 4.
                const float whole = std::floor(static_cast<float>(Steps(pixel.x)) / GlyphKey::k_StepsPerPixel);
                shift = Steps(pixel.x) - Steps(whole);
                pen = m_ToPixels.Unapply({whole, std::round(pixel.y)});
            }
            DrawGlyph({glyph.font, glyph.id, sizeSteps, shift, upright}, pen, color);
        }
        lineStart.y -= text.LineHeight();
    }
}

void WidgetPainter::DrawSpan(const TextLayout& text, Vec2 topLeft, TextSpan span, Color color, float thickness) {
    for (std::size_t i = 0; i < text.Lines().size(); ++i) {
        const TextSpan line = text.Lines()[i].range;
        // The part of the span on this line, which is empty for lines it doesn't touch.
        const TextSpan shared{std::max(span.begin, line.begin), std::min(span.end, line.end)};
        if (shared.begin >= shared.end)
            continue;
        const float from = text.CaretX(i, shared.begin);
        const float to = text.CaretX(i, shared.end);
        // The carets may come in either order, as in text that runs right to left. The corner is
        // the line's bottom, from which `thickness` counts upwards.
        const Vec2 corner = topLeft + Vec2(std::min(from, to), -text.LineHeight() * static_cast<float>(i + 1));
        const Vec2 size(std::abs(to - from), thickness > 0.0f ? thickness : text.LineHeight());
        Draw({Rect::FromSize(corner, size), color, k_HighlightRadius});
    }
}

Rect WidgetPainter::Snap(const Rect& rect) const {
    if (!m_ToPixels.IsUpright())
        return rect;
    const Rect exact{m_ToPixels.Apply(rect.min), m_ToPixels.Apply(rect.max)};
    const Vec2 min = RoundToPixel(exact.min);
    // Rounding both edges keeps neighbours touching, but a disc must stay round and a hairline even.
    constexpr float k_Hairline = 2.0f;
    const bool isSquare = NearlyEqual(rect.Width(), rect.Height());
    Vec2 size = RoundToPixel(exact.max) - min;
    for (const int axis : {0, 1}) {
        if (isSquare || rect.Size()[axis] <= k_Hairline)
            size[axis] = std::max(1.0f, std::round(rect.Size()[isSquare ? 0 : axis] * m_Scale[axis]));
    }
    // At least one pixel remains each way, so a thin shape never vanishes.
    return {m_ToPixels.Unapply(min), m_ToPixels.Unapply(min + glm::max(size, 1.0f))};
}

WidgetPainter::PixelShape WidgetPainter::ToPixels(const RoundedRect& shape) const {
    const Rect rect = Snap(shape.rect);
    const Vec2 half = rect.Size() * m_Scale / 2.0f;
    // A radius beyond half the shorter side is cut down to it, which gives a pill.
    const float radius = std::min({shape.radius * m_Scale.x, half.x, half.y});
    const float band = shape.stroke > 0.0f ? std::max(1.0f, std::round(shape.stroke * m_Scale.x)) : k_Boundless;
    return {shape, rect.Center(), half, {radius, band, 1.0f}};
}

WidgetPainter::Quad WidgetPainter::Corners(const PixelShape& pixels, Vec2 reach) const {
    const RoundedRect& shape = pixels.shape;
    Quad quad;
    std::ranges::transform(k_Corners, quad.begin(), [&](Vec2 corner) -> WidgetVertex {
        const Vec2 point = corner * reach;
        // Runs from -1 to 1, with y negated because the gradient goes down while y points up. It
        // depends on the point and not on the corner, so the inner and outer quads of one shape
        // agree in colour where they meet.
        const float progress = shape.gradientIsHorizontal ? point.x / pixels.half.x : -point.y / pixels.half.y;
        const Color color = Lerp(shape.color, shape.gradientTo.value_or(shape.color), (progress + 1.0f) / 2.0f);
        return {m_ToPixels.Apply(pixels.center + point / m_Scale), GlyphAtlas::k_SolidPoint, Faded(color),
                Vec4(point, pixels.half), pixels.edge};
    });
    return quad;
}

/// A slanted edge fades out over pixels that lie beyond it.
WidgetPainter::Quad WidgetPainter::Outline(const PixelShape& shape) const {
    return Corners(shape, shape.half + (m_ToPixels.IsUpright() ? 0.0f : 1.0f));
}

void WidgetPainter::DrawFrame(const Quad& outer, const Quad& inner) {
    // Four quads, one to a side, leave the middle free.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        Write(Quad{outer[i], outer[next], inner[next], inner[i]});
    }
}

void WidgetPainter::DrawGlyph(GlyphKey key, Vec2 pen, Color color) {
    // A turned bitmap is resampled, which would blur one of the pixels' own size.
    const int texelsPerPixel = m_ToPixels.IsUpright() ? 1 : 2;
    const float texelsPerUnit = m_Scale.y * static_cast<float>(texelsPerPixel);
    // Twice the texels on twice the texels to a unit keeps the size on screen: 48 steps become 96
    // when turned.
    key.size *= texelsPerPixel;
    // This may restart the atlas and so invalidate quads written earlier. The generation tells the
    // renderer to paint again.
    const AtlasGlyph glyph = m_Atlas.Find(key);
    if (glyph.size.x == 0)
        return;
    Quad quad;
    std::ranges::transform(k_Corners, quad.begin(), [&](Vec2 corner) -> WidgetVertex {
        const Vec2 texels = (corner + 1.0f) / 2.0f * Vec2(glyph.size);
        // All four corners claim the centre of the same small box, so the distance to its edge is
        // constant and only the texels shape the glyph.
        return {m_ToPixels.Apply(pen + (Vec2(glyph.offset) + texels) / texelsPerUnit),
                (Vec2(glyph.texel) + texels) / static_cast<float>(GlyphAtlas::k_Side),
                Faded(color),
                Vec4(0.0f, 0.0f, 1.0f, 1.0f),
                {0.0f, k_Boundless, 1.0f}};
    });
    Write(quad);
}

void WidgetPainter::Write(std::span<const WidgetVertex> polygon, WidgetDrawState state) {
    state.depthTested = m_DepthTested;
    m_Writer.Write(polygon, state);
}

} // namespace Quarn
