/*
 * Turns a sprite, a material or a plain style into draw calls. Paint lays the veil over the colour
 * and then decides how much shows: a full picture goes straight to PaintContent, an empty one
 * draws nothing, and a partial fill first sets cuts on the painter. PaintContent chooses what to
 * draw and knows nothing of fills, so the cuts must be in place before it runs.
 */
#include "engine/widgets/Picture.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/draw/WidgetPainter.h"

namespace Quarn {
namespace {

// Indexed by FillOrigin, so the order must stay bottom, right, top, left.
constexpr std::array<Vec2, 4> k_OriginDirections{{{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}}};

// Two layers at alpha 0.5 give 0.75, with the top weighing 0.5 / 0.75, or two thirds. The early
// return also keeps two clear colours from dividing by zero.
Color Over(Color top, Color bottom) {
    if (top.a <= 0.0f)
        return bottom;
    const float alpha = top.a + bottom.a * (1.0f - top.a);
    return Lerp(bottom, top, top.a / alpha).WithAlpha(alpha);
}

Vec2 SizeOf(const Texture& texture) {
    // At least 1 each way, since callers divide by the size.
    return glm::max(Vec2(texture.Width(), texture.Height()), 1.0f);
}

/// The largest middle part of a texture that has the rectangle's proportions.
Rect Crop(const Texture& texture, const Rect& rect) {
    // A 200 by 100 texture in a 100 by 100 rectangle scales by 0.5 and 1, so the crop is half the
    // width and the full height, starting at 0.25.
    const Vec2 scale = rect.Size() / SizeOf(texture);
    const Vec2 size = scale / std::max(scale.x, scale.y);
    return Rect::FromSize((1.0f - size) / 2.0f, size);
}

} // namespace

void Picture::SetSprite(Sprite sprite) {
    if (sprite == m_Sprite)
        return;
    m_Sprite = std::move(sprite);
    GetWidget().InvalidateLayout();
}

float Picture::ContentWidth() {
    if (m_Sprite.texture)
        return SizeOf(*m_Sprite.texture).x;
    return m_Sprite ? GetTheme().iconSize : 0.0f;
}

float Picture::ContentHeight(float width) {
    if (m_Sprite.texture)
        return width * SizeOf(*m_Sprite.texture).y / SizeOf(*m_Sprite.texture).x;
    // An icon is measured as a square of the theme's size, whatever the width offered.
    return ContentWidth();
}

// Errs towards false: any sprite or material fails, even one that would cover the rectangle,
// because its pixels are not examined.
bool Picture::IsOpaqueFill() const {
    const Color color = Over(m_Veil, GetColor());
    const bool isFull = style.fillMethod == FillMethod::Whole || m_FillAmount >= 1.0f;
    return !m_Sprite && !m_Material && isFull && color.a >= 1.0f && style.radius <= 0.0f && style.stroke <= 0.0f &&
           !style.triangle && (!style.gradientTo || style.gradientTo->a >= 1.0f);
}

void Picture::Paint(WidgetPainter& painter) {
    const Rect rect = GetWidget().LocalRect();
    const Color color = Over(m_Veil, GetColor());
    if (style.fillMethod == FillMethod::Whole || m_FillAmount >= 1.0f) {
        PaintContent(painter, rect, color);
    } else if (m_FillAmount <= 0.0f) {
        return;
    } else if (style.fillMethod == FillMethod::Radial) {
        PaintRadially(painter, rect, color);
    } else {
        const bool horizontal = style.fillMethod == FillMethod::Horizontal;
        const bool reversed = style.fillOrigin == (horizontal ? FillOrigin::Right : FillOrigin::Top);
        const Vec2 growth = Vec2(horizontal, !horizontal) * (reversed ? -1.0f : 1.0f);
        // The second argument points to the side that stays. With a width of 100 and a fill of 0.3
        // from the left, the cut lies 20 left of the centre, at 30, and keeps what is left of it.
        painter.Cut(rect.Center() + growth * rect.Size() * (m_FillAmount - 0.5f), -growth);
        PaintContent(painter, rect, color);
    }
}

/// Two cuts leave a wedge of half a turn at most, so a larger fill takes two wedges.
void Picture::PaintRadially(WidgetPainter& painter, const Rect& rect, Color color) const {
    const Vec2 origin = k_OriginDirections[static_cast<std::size_t>(style.fillOrigin)];
    // The direction of travel at the origin. Clockwise from the bottom (0, -1) it is (-1, 0),
    // towards the left; tangentAt turns it along with the sweep.
    const Vec2 onward = Vec2(origin.y, -origin.x) * (style.fillClockwise ? 1.0f : -1.0f);
    const auto tangentAt = [&](float turns) {
        return onward * std::cos(2.0f * k_Pi * turns) - origin * std::sin(2.0f * k_Pi * turns);
    };
    const float half = m_FillAmount / 2.0f;
    // A fill of 0.75 draws wedges from 0 to 0.375 and from 0.375 to 0.75. The first cut keeps what
    // lies after the start, the negated one what lies before the end. Uncut must follow each
    // wedge, or its cuts would also clip the next.
    for (const float start : {0.0f, half}) {
        painter.Cut(rect.Center(), tangentAt(start));
        painter.Cut(rect.Center(), -tangentAt(start + half));
        PaintContent(painter, rect, color);
        painter.Uncut();
    }
}

void Picture::PaintSlices(WidgetPainter& painter, const Rect& rect, Color color) const {
    // Borders shrink to half the rectangle so that opposite ones never overlap: a slice of 20 in a
    // width of 30 becomes 15. The texture border stays whole, so the corners are squeezed, not
    // cropped.
    const Vec2 border = glm::min(Vec2(m_Sprite.slice), rect.Size() / 2.0f);
    const Vec2 uvBorder = m_Sprite.slice / SizeOf(*m_Sprite.texture);
    const std::array edges{rect.min, rect.min + border, rect.max - border, rect.max};
    const std::array uvs{Vec2(0.0f), uvBorder, 1.0f - uvBorder, Vec2(1.0f)};
    const auto cell = [](const std::array<Vec2, 4>& lines, std::size_t column, std::size_t row) {
        return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
    };
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            painter.DrawTexture({cell(edges, column, row), color}, m_Sprite.texture, cell(uvs, column, row));
    }
}

// The first match wins. A material without a shader falls through to the sprite or shape.
void Picture::PaintContent(WidgetPainter& painter, const Rect& rect, Color color) const {
    if (m_Material && m_Material->GetShader())
        painter.DrawMaterial(rect, color, m_Material);
    else if (m_Sprite.texture && m_Sprite.slice > 0.0f)
        PaintSlices(painter, rect, color);
    else if (m_Sprite.texture)
        painter.DrawTexture({rect, color, style.radius}, m_Sprite.texture, Crop(*m_Sprite.texture, rect));
    else if (m_Sprite)
        painter.DrawIcon(rect, m_Sprite.icon, color);
    else if (style.triangle)
        painter.DrawTriangle(rect, color);
    else
        PaintShape(painter, rect, color);
}

void Picture::PaintShape(WidgetPainter& painter, const Rect& rect, Color color) const {
    // Drawn first to lie beneath the shape, and scaled by the colour's alpha so that both fade
    // together.
    if (style.shadow > 0.0f)
        painter.DrawShadow(rect, style.radius, style.shadow,
                           GetTheme().shadow.WithAlpha(GetTheme().shadow.a * color.a));
    painter.Draw({rect, color, style.radius, style.stroke, style.gradientTo, style.gradientIsHorizontal});
    if (style.borderWidth > 0.0f)
        painter.Draw({rect, style.borderColor, style.radius, style.borderWidth});
}

} // namespace Quarn
