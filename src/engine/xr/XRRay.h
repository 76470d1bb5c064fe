#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/WidgetSystem.h"

#include <optional>
#include <vector>

namespace Quarn {

class LineVisual;

/// A controller's pointer: a straight ray from its object along its forward, or a thrown arc, drawn as a line. While
/// it may touch the interface, the straight ray points at canvases in the world and presses them with the trigger of
/// the controller on the same object.
class XRRay final : public Component {
public:
    enum class LineType { StraightLine, ProjectileCurve };
    static constexpr int k_MaxLinePoints = 20;

    explicit XRRay(int pointerId);

    LineType lineType = LineType::StraightLine;
    float maxRaycastDistance = 30;
    /// The arc's launch speed and its fall, in metres per second and per second squared.
    float velocity = 16;
    float acceleration = 9.8f;
    /// Samples over the arc's flight down to the rig's floor; it keeps at most `k_MaxLinePoints` of them.
    float sampleFrequency = 20;
    bool enableUIInteraction = true;
    /// Whether the drawn line stops where the ray meets the interface.
    bool overrideLineLength = true;

    /// The line as it was drawn in this frame, in the world.
    bool TryGetLinePoints(std::vector<Vec3>& points) const;
    /// The interface under the straight ray, if it may touch it.
    const std::optional<WidgetHit>& UIHit() const { return m_UIHit; }

private:
    void OnUpdate() override;
    void OnDisable() override;
    std::vector<Vec3> Projectile() const;

    int m_PointerId;
    std::vector<Vec3> m_Points;
    std::optional<WidgetHit> m_UIHit;
    Handle<LineVisual> m_Line;
};

} // namespace Quarn
