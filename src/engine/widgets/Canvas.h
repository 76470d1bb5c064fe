#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

enum class CanvasSpace {
    /// Covers the screen and is drawn over everything. The canvas sets its object's size, position and scale.
    Screen,
    /// Stands where its object does, facing -z, and is drawn by every camera that sees the object's layer.
    World,
};

/// The top of a tree of widgets. On an object further down it is only a switch: while a canvas is not enabled, nothing
/// under it is drawn or hit, but its components keep running.
class Canvas final : public WidgetPart {
public:
    explicit Canvas(CanvasSpace space = CanvasSpace::Screen);

    /// Whether the object's parent is no widget. The settings below matter only then.
    bool IsRoot() const { return GetWidget().Parent() == nullptr; }

    CanvasSpace Space() const { return m_Space; }
    void SetSpace(CanvasSpace space);
    /// Pixels to a canvas unit on screen.
    float Scale() const { return m_Scale; }
    void SetScale(float scale);
    /// A canvas of a higher order is drawn later and hit first.
    int Order() const { return m_Order; }
    void SetOrder(int order) { m_Order = order; }
    /// Whether the scene hides a canvas in the world that is behind it. `Visual::SetDepthTest` makes exceptions.
    bool IsDepthTested() const { return m_DepthTested; }
    void SetDepthTested(bool tested) { m_DepthTested = tested; }

    /// Screen points to a canvas unit: the scale on screen, 1 in the world.
    float PointsPerUnit() const { return m_Space == CanvasSpace::Screen ? m_Scale : 1.0f; }
    /// The screen point at which a ray meets the plane of a canvas in the world, and the distance along the ray.
    std::optional<Vec3> Intersect(const Ray& ray) const;

private:
    friend class WidgetSystem;

    void CoverScreen();

    CanvasSpace m_Space;
    float m_Scale = 1.0f;
    int m_Order = 0;
    bool m_DepthTested = false;
};

} // namespace Quarn
