/*
 * Keeps a root canvas in screen space matched to the screen. The constructor and the setters for
 * space and scale end in CoverScreen, which leaves world and nested canvases alone.
 */
#include "engine/widgets/Canvas.h"

#include "engine/widgets/WidgetSystem.h"

namespace Quarn {

Canvas::Canvas(CanvasSpace space) : m_Space(space) {
    GetWidget().parts.canvas = this;
    Widgets().m_Canvases.emplace_back(this);
    CoverScreen();
}

void Canvas::SetSpace(CanvasSpace space) {
    m_Space = space;
    CoverScreen();
}

void Canvas::SetScale(float scale) {
    // CoverScreen divides by the scale, so a zero, negative or non-finite value leaves the old one
    // in place.
    if (scale > 0.0f && std::isfinite(scale))
        m_Scale = scale;
    CoverScreen();
}

std::optional<Vec3> Canvas::Intersect(const Ray& ray) const {
    const std::optional<float> distance = Plane::Through(Owner().Position(), Owner().Forward()).Intersect(ray);
    if (!distance)
        return std::nullopt;
    return Vec3(GetWidget().LocalToScreen(Owner().PointToLocal(ray.PointAt(*distance))), *distance);
}

void Canvas::CoverScreen() {
    if (m_Space != CanvasSpace::Screen || !IsRoot())
        return;
    const Vec2 screen = Widgets().ScreenSize();
    // At a scale of 2, a screen 1920 pixels wide gives a canvas 960 units wide.
    GetWidget().SetSize(screen / m_Scale);
    const Placement placement{Vec3(screen * GetWidget().Pivot(), 0.0f), k_NoRotation, Vec3(m_Scale)};
    if (Owner().Local() != placement)
        Owner().SetLocal(placement);
}

} // namespace Quarn
