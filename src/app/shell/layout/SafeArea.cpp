/*
 * Two components follow the screen's safe area: one pulls its widget in from the left and right
 * edges, the other stretches a background outwards on chosen sides. Both poll in OnUpdate, convert
 * the area with UnsafeInsets and skip the work while the area stays the same.
 */
#include "app/shell/layout/SafeArea.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetSystem.h"

namespace Quarn {
namespace {

/// The safe area's insets from the screen's edges, in the units of the widget's canvas.
Insets UnsafeInsets(const Widget& widget, const Rect& safe, Vec2 screen) {
    const Canvas* canvas = widget.RootCanvas();
    const float scale = canvas && canvas->PointsPerUnit() > 0 ? canvas->PointsPerUnit() : 1.0f;
    // Y grows upwards, so the top inset is measured from safe.max.y. On a screen 2000 wide with a
    // safe area ending at 1900, a scale of 2 gives a right inset of 50.
    return {.left = safe.min.x / scale,
            .top = (screen.y - safe.max.y) / scale,
            .right = (screen.x - safe.max.x) / scale,
            .bottom = safe.min.y / scale};
}

} // namespace

LandscapeSafeArea::LandscapeSafeArea() = default;

void LandscapeSafeArea::OnUpdate() {
    const WidgetSystem& widgets = GetScene().System<WidgetSystem>();
    const Rect safe = widgets.SafeArea();
    if (m_LastSafeArea && m_LastSafeArea->min == safe.min && m_LastSafeArea->max == safe.max)
        return;
    m_LastSafeArea = safe;
    const Insets insets = UnsafeInsets(GetWidget(), safe, widgets.ScreenSize());
    GetWidget().SetOffsets({insets.left, 0}, {-insets.right, 0});
}

UnsafeAreaFiller::UnsafeAreaFiller(Widget& background, int directions)
    : m_Background(background), m_Directions(directions) {}

void UnsafeAreaFiller::OnEnable() {
    if (!m_Background)
        return;
    // Kept for OnDisable to put back, and for the sides that m_Directions leaves out.
    m_OffsetMin = m_Background->OffsetMin();
    m_OffsetMax = m_Background->OffsetMax();
    // Forces a pass after enabling even if the safe area is unchanged, because OnDisable has
    // undone the earlier offsets.
    m_UpdateRequired = true;
}

void UnsafeAreaFiller::OnDisable() {
    if (m_Background)
        m_Background->SetOffsets(m_OffsetMin, m_OffsetMax);
}

void UnsafeAreaFiller::OnUpdate() {
    if (!m_Background)
        return;
    const WidgetSystem& widgets = GetScene().System<WidgetSystem>();
    const Rect safe = widgets.SafeArea();
    const bool changed = !m_SafeArea || m_SafeArea->min != safe.min || m_SafeArea->max != safe.max;
    if (!m_UpdateRequired && !changed)
        return;
    m_UpdateRequired = false;
    m_SafeArea = safe;
    const Insets insets = UnsafeInsets(*m_Background, safe, widgets.ScreenSize());
    // The signs are the reverse of LandscapeSafeArea's, which moves the edges outwards. On a
    // chosen side the inset replaces the remembered offset instead of adding to it: with a left
    // inset of 40, an offset of 5 becomes -40.
    const Vec2 min{(m_Directions & Left) ? -insets.left : m_OffsetMin.x,
                   (m_Directions & Bottom) ? -insets.bottom : m_OffsetMin.y};
    const Vec2 max{(m_Directions & Right) ? insets.right : m_OffsetMax.x,
                   (m_Directions & Top) ? insets.top : m_OffsetMax.y};
    m_Background->SetOffsets(min, max);
}

} // namespace Quarn
