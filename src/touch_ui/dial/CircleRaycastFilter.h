#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

/// Lets only a disc of its widget, and of the widget's descendants, take the pointer.
class CircleRaycastFilter final : public WidgetPart {
public:
    /// With `fitLocalRect` the disc is the one inscribed in the widget's rectangle, wherever that goes.
    explicit CircleRaycastFilter(bool fitLocalRect = true);

    /// In the screen points of the widget's canvas.
    Vec2 worldCenter() const;
    float worldRadius() const;
    void SetWorldCenter(Vec2 center) { m_WorldCenter = center; }
    void SetWorldRadius(float radius) { m_WorldRadius = radius; }

    bool Accepts(Vec2 point) const { return glm::distance(point, worldCenter()) <= worldRadius(); }

private:
    bool m_FitLocalRect;
    Vec2 m_WorldCenter{0.0f};
    float m_WorldRadius = 0.0f;
};

} // namespace Quarn
