/*
 * Rebuilds the pointer's points on each update and hands them to the line drawn by a child object.
 * A straight ray also reports to the widget system and may end at the hit; the arc never touches
 * the interface. Disabling empties both points and hit.
 */
#include "engine/xr/XRRay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineVisual.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/XRRig.h"

namespace Quarn {

XRRay::XRRay(int pointerId) : m_PointerId(pointerId) {
    SceneObject& line = Owner().CreateChild("Ray Line");
    MaterialPtr material = Material::Create("Line");
    material->SetColor("_Color", {0.35f, 0.62f, 1, 1});
    m_Line = &line.Add<LineVisual>(std::move(material));
}

bool XRRay::TryGetLinePoints(std::vector<Vec3>& points) const {
    if (m_Points.empty())
        return false;
    points = m_Points;
    return true;
}

// Solves the fall for its duration, then samples it evenly. A level launch 1.1 above the floor
// drops 1.6, which at 9.8 takes 5.6 / 9.8, about 0.57 seconds.
std::vector<Vec3> XRRay::Projectile() const {
    const Vec3 origin = Owner().Position();
    const Vec3 launch = Owner().Forward() * velocity;
    // The flight ends a little below the floor of the rig (or of the world without one), so that it meets the floor.
    const XRRig* rig = Owner().FindInParents<XRRig>();
    const float drop = origin.y - (rig ? rig->Owner().Position().y : 0.0f) + 0.5f;
    // Keeps the division below from meeting zero when there is no fall.
    const float g = std::max(acceleration, 1e-3f);
    const float flight = (launch.y + std::sqrt(launch.y * launch.y + 2 * g * std::max(drop, 0.0f))) / g;
    // A frequency of 100 gives 20 points; the lower bound of 3 lets the arc bend and keeps `count
    // - 1` above zero.
    const int count = std::clamp(static_cast<int>(sampleFrequency), 3, k_MaxLinePoints);
    std::vector<Vec3> points;
    const float step = flight / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        const float t = step * static_cast<float>(i);
        points.push_back(origin + launch * t + Vec3(0, -0.5f * acceleration * t * t, 0));
    }
    return points;
}

void XRRay::OnUpdate() {
    const Ray ray{Owner().Position(), Owner().Forward()};
    WidgetSystem& widgets = GetScene().System<WidgetSystem>();
    // Cleared first, so that switching to the arc or turning interaction off leaves no old hit.
    m_UIHit.reset();
    if (lineType == LineType::StraightLine) {
        float length = maxRaycastDistance;
        if (enableUIInteraction) {
            const XRController* controller = Owner().Find<XRController>();
            const bool pressed = controller && controller->Device().trigger >= 0.5f;
            widgets.PointRay(m_PointerId, ray, pressed);
            m_UIHit = widgets.HitTest(ray);
            if (m_UIHit && overrideLineLength)
                length = std::min(length, m_UIHit->distance);
        }
        m_Points = {ray.origin, ray.PointAt(length)};
    } else {
        m_Points = Projectile();
    }
    if (m_Line)
        m_Line->SetPoints(m_Points);
}

void XRRay::OnDisable() {
    m_Points.clear();
    m_UIHit.reset();
    if (m_Line)
        m_Line->SetPoints({});
}

} // namespace Quarn
