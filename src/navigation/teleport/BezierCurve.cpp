/*
 * Samples a cubic Bezier curve and hands the points to a line every late update.
 */
#include "navigation/teleport/BezierCurve.h"

#include "engine/render/LineVisual.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

BezierCurve::BezierCurve(LineVisual& line) : m_Line(line) {}

std::vector<Vec3> BezierCurve::Points(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float step) {
    std::vector<Vec3> points;
    // Written as a negation so that NaN is turned away too, before the cast below.
    if (!(step > 0))
        return points;
    // A step of 2.5 gives two points, at t = 0.4 and 0.8; only a whole step ends at p3.
    const int count = static_cast<int>(step);
    for (int k = 1; k <= count; ++k) {
        const float t = std::min(static_cast<float>(k) / step, 1.0f);
        const float u = 1 - t;
        points.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
    return points;
}

void BezierCurve::OnLateUpdate() {
    if (!m_Line)
        return;
    const Vec3 end = Owner().Position();
    m_Line->SetPoints(Points(StartPosition, StartPosition + startControl, end + endControl, end, step));
}

} // namespace Quarn
