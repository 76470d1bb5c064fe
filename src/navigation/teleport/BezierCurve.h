#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Quarn {

class LineVisual;

/// Draws a curved line from a start point to its object, as the teleport target marker does from the pointer.
class BezierCurve final : public Component {
public:
    Vec3 StartPosition{0};
    /// The handles of the curve: from the start point, and from the object.
    Vec3 startControl{0, 1, 0};
    Vec3 endControl{0, 1, 0};
    /// How many points the line has; the start point itself is not one of them.
    float step = 4;

    /// @param line draws the curve
    explicit BezierCurve(LineVisual& line);

    /// The points at t = 1 / step, 2 / step, and so on, as many as the whole steps.
    static std::vector<Vec3> Points(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float step);

private:
    void OnLateUpdate() override;

    Handle<LineVisual> m_Line;
};

} // namespace Quarn
