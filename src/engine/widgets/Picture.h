#pragma once

#include "engine/widgets/Sprite.h"
#include "engine/widgets/Visual.h"

namespace Quarn {

class Material;

/// A corner radius that makes a disc of a square and a pill of anything else.
inline constexpr float k_FullyRound = 1e6f;

enum class FillMethod { Whole, Horizontal, Vertical, Radial };
enum class FillOrigin { Bottom, Right, Top, Left };

/// How a picture is drawn. Only `radius` and the fill apply to textures, and only the fill to icons.
struct PictureStyle {
    float radius = 0.0f;
    /// Above 0, only a band of this width along the edge is drawn: a frame or a ring.
    float stroke = 0.0f;
    /// Draws a triangle that points up instead of a rectangle.
    bool triangle = false;
    /// A line just inside the edge, over the picture's colour.
    float borderWidth = 0.0f;
    Color borderColor{};
    /// How far a soft shadow reaches around the shape.
    float shadow = 0.0f;
    /// If set, the colour runs from the picture's at the top (or left) to this at the bottom (or right).
    std::optional<Color> gradientTo{};
    bool gradientIsHorizontal = false;

    /// Which part `Picture::SetFillAmount` reveals. Straight fills grow from the left or bottom unless the origin is
    /// the opposite edge.
    FillMethod fillMethod = FillMethod::Whole;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
};

/// A shape, an icon or a texture, tinted by the colour. An icon is as large as the rectangle's shorter side; a texture
/// without slices covers the rectangle and keeps its proportions.
class Picture final : public Visual {
public:
    explicit Picture(Color color = k_White, Sprite sprite = {}) : Visual(color, true), m_Sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(Sprite sprite);
    void SetIcon(std::string name) { SetSprite(Sprite::Icon(std::move(name))); }

    float FillAmount() const { return m_FillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }

    /// With a material, its shader draws the whole rectangle. See assets/shaders/include/widget.glsl.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }

    /// A colour laid over the picture's own. Controls show hover and press with it, whatever colour the owner sets.
    void SetVeil(Color veil) { m_Veil = veil; }

    /// Whether it paints the whole of its rectangle in one opaque colour, or in colours that are all opaque.
    bool IsOpaqueFill() const;

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Paint(WidgetPainter& painter) override;

    PictureStyle style;

private:
    void PaintRadially(WidgetPainter& painter, const Rect& rect, Color color) const;
    void PaintSlices(WidgetPainter& painter, const Rect& rect, Color color) const;
    void PaintContent(WidgetPainter& painter, const Rect& rect, Color color) const;
    void PaintShape(WidgetPainter& painter, const Rect& rect, Color color) const;

    Sprite m_Sprite;
    std::shared_ptr<Material> m_Material;
    float m_FillAmount = 1.0f;
    Color m_Veil = k_Transparent;
};

} // namespace Quarn
