/*
 * Places a timed pop-up so that the tip of its arrow touches a given point and its box turns away
 * from the screen's edges. Display fills in icon and text and keeps the point; the placing waits
 * for the layout hook, where the box's size can be measured. There AutoAnchor picks the edge for
 * the arrow, and the static helpers turn that choice into signs and an angle, with y growing
 * upwards.
 */
#include "touch_ui/popups/Tooltip.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "touch_ui/popups/Notification.h"

#include <algorithm>

namespace Quarn {

Tooltip::Tooltip(Widget& container)
    : BasePopup(container),
      m_Image(&container.Owner().FindDescendant("Icon")->Get<Picture>()),
      m_ArrowRect(&container.Owner().FindDescendant("Arrow")->Get<Widget>()) {}

TooltipData Tooltip::DefaultData() const {
    return {.worldPosition = {0.0f, 0.0f},
            .text = "",
            .icon = {},
            .displayDuration = m_DefaultDisplayDuration,
            .fadeDuration = m_DefaultFadeDuration};
}

void Tooltip::Display(TooltipData data) {
    ShowIcon(*m_Image, std::move(data.icon));
    m_TextField->SetText(std::move(data.text));
    // The layout hook reads this, so it has to be set before the animation starts.
    m_WorldPosition = data.worldPosition;
    StartAnimation(AnimationInOut(data.displayDuration, data.fadeDuration));
}

Tooltip::Anchors Tooltip::AutoAnchor(const Rect& screen, Vec2 point, Vec2 border) {
    Anchors anchors{HorizontalAnchor::Center, VerticalAnchor::Center};
    if (point.x < screen.min.x + border.x)
        anchors.horizontal = HorizontalAnchor::Left;
    if (point.x > screen.max.x - border.x) {
        anchors = {HorizontalAnchor::Right, VerticalAnchor::Center};
    } else if (anchors.horizontal == HorizontalAnchor::Center) {
        // Exactly half the height counts as Bottom. At Left or Right the vertical stays Center
        // unless a check below changes it.
        anchors.vertical = point.y > screen.Height() / 2 ? VerticalAnchor::Top : VerticalAnchor::Bottom;
    }
    if (point.y < screen.min.y + border.y)
        anchors.vertical = VerticalAnchor::Bottom;
    if (point.y > screen.max.y - border.y)
        anchors.vertical = VerticalAnchor::Top;
    return anchors;
}

namespace {

float Sign(Tooltip::HorizontalAnchor horizontal) {
    return horizontal == Tooltip::HorizontalAnchor::Left    ? -1.0f
           : horizontal == Tooltip::HorizontalAnchor::Right ? 1.0f
                                                            : 0.0f;
}

float Sign(Tooltip::VerticalAnchor vertical) {
    return vertical == Tooltip::VerticalAnchor::Top ? 1.0f : vertical == Tooltip::VerticalAnchor::Bottom ? -1.0f : 0.0f;
}

} // namespace

Vec2 Tooltip::ArrowDirection(HorizontalAnchor horizontal, VerticalAnchor vertical) {
    return {Sign(horizontal), Sign(vertical)};
}

// Beside the box the arrow shifts outwards, so Left with Center gives (-1, 0). On the top or
// bottom edge it shifts inwards from the corner, so Left with Top gives (1, 1).
Vec2 Tooltip::ArrowOffsetDirection(HorizontalAnchor horizontal, VerticalAnchor vertical) {
    const float x = -Sign(horizontal);
    return {vertical == VerticalAnchor::Center ? -x : x, Sign(vertical)};
}

float Tooltip::ArrowRotation(HorizontalAnchor horizontal, VerticalAnchor vertical) {
    switch (vertical) {
    case VerticalAnchor::Top:
        return 0.0f;
    case VerticalAnchor::Bottom:
        return 180.0f;
    case VerticalAnchor::Center:
        break;
    }
    return horizontal == HorizontalAnchor::Left ? 90.0f : horizontal == HorizontalAnchor::Right ? -90.0f : 0.0f;
}

void Tooltip::OnAnimationInAfterLayout() {
    m_PopUpRect->LayoutNow();
    m_WorldSpaceScreenRect = ScreenRect();
    const Vec2 size = m_PopUpRect->Size();
    const Vec2 arrow = m_ArrowRect->Size();
    const Vec2 p = m_WorldPosition;
    // With a margin of at least half the box's size, a point anchored at the horizontal centre
    // leaves room for the box on both sides.
    const Vec2 border{std::max(m_WorldSpaceScreenBorder.x, size.x / 2),
                      std::max(m_WorldSpaceScreenBorder.y, size.y / 2)};
    const auto [horizontal, vertical] = AutoAnchor(m_WorldSpaceScreenRect, p, border);
    const Vec2 d = ArrowDirection(horizontal, vertical);
    const Vec2 o = ArrowOffsetDirection(horizontal, vertical);
    // Beside the tooltip the arrow is turned a quarter, so that its height lies along x.
    const bool beside = vertical == VerticalAnchor::Center;
    const float inset = beside ? 0.5f * arrow.y : 2.0f * arrow.x;
    const float reach = beside ? arrow.y : 2.0f * arrow.x;
    // With a box of 200 by 40, an arrow of 16 by 8 and Left with Top at (40, 715), the arrow's
    // middle lies at (-68, 24) from the box's middle, which goes to (108, 687). The tip, 4 above
    // the arrow's middle, is then at (40, 715).
    m_ArrowRect->SetAnchoredPosition({size.x * d.x / 2 + o.x * inset, size.y * d.y / 2 + o.y * arrow.y / 2});
    m_ArrowRect->SetAngle(ArrowRotation(horizontal, vertical));
    m_PopUpRect->SetScreenPosition({p.x - size.x * d.x / 2 - o.x * reach, p.y - size.y * d.y / 2 - o.y * arrow.y});
}

} // namespace Quarn
