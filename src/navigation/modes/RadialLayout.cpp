/*
 * Spreads the items along a circular arc about the middle of the area, one equal angle apart.
 */
#include "navigation/modes/RadialLayout.h"

#include "engine/scene/SceneObject.h"

namespace Quarn {

void RadialLayout::SetArc(const RadialArc& arc) {
    m_Arc = arc;
    GetWidget().InvalidateLayout();
}

void RadialLayout::Arrange(const Rect& area) {
    const int children = Owner().ChildCount();
    // Four children over 0 to 180 degrees are 60 apart; a lone child gets 0, which avoids dividing
    // by zero.
    const float step = children > 1 ? (m_Arc.maxAngle - m_Arc.minAngle) / static_cast<float>(children - 1) : 0;
    float angle = m_Arc.startAngle;
    for (Widget* item : Items()) {
        const float radians = angle * k_DegreesToRadians;
        const Vec2 centre = area.Center() + Vec2(std::cos(radians), std::sin(radians)) * m_Arc.distance;
        item->Place(Rect::FromSize(centre - item->Size() * 0.5f, item->Size()));
        angle += step;
    }
}

} // namespace Quarn
