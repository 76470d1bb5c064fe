/*
 * Installs a hit test on its widget that accepts only the points within a radius of a centre, both
 * worked out afresh for each test when the disc is fitted to the rectangle.
 */
#include "touch_ui/dial/CircleRaycastFilter.h"

namespace Quarn {

CircleRaycastFilter::CircleRaycastFilter(bool fitLocalRect) : m_FitLocalRect(fitLocalRect) {
    // Once the filter is gone its handle is empty, and the widget accepts every point again.
    GetWidget().SetHitFilter(
        [filter = Handle<CircleRaycastFilter>(this)](Vec2 point) { return !filter || filter->Accepts(point); });
}

Vec2 CircleRaycastFilter::worldCenter() const {
    const Widget& widget = GetWidget();
    return m_FitLocalRect ? widget.LocalToScreen(widget.LocalRect().Center()) : m_WorldCenter;
}

float CircleRaycastFilter::worldRadius() const {
    if (!m_FitLocalRect)
        return m_WorldRadius;
    const Widget& widget = GetWidget();
    const Vec2 center = widget.LocalRect().Center();
    // The half width is measured between two mapped points, so scale counts and rotation does not
    // matter: a widget 100 wide shown at twice its size gives 100.
    return glm::distance(widget.LocalToScreen(center + Vec2(widget.Size().x / 2, 0)), widget.LocalToScreen(center));
}

} // namespace Quarn
