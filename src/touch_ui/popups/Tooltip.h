#pragma once

#include "touch_ui/popups/BasePopup.h"
#include "touch_ui/popups/PopUpData.h"

namespace Quarn {

class Picture;

/// A timed notice with an arrow whose tip rests on a point. It turns away from the edges of the screen.
class Tooltip final : public BasePopup {
public:
    /// Names the edge that carries the arrow: the tooltip hangs below the point from `Top`, stands above it on
    /// `Bottom`, and on `Center` has its arrow on the left or right edge.
    enum class VerticalAnchor { Top = 0, Center = 1, Bottom = 2 };
    enum class HorizontalAnchor { Left = 0, Center = 1, Right = 2 };
    struct Anchors {
        HorizontalAnchor horizontal;
        VerticalAnchor vertical;
        bool operator==(const Anchors&) const = default;
    };

    /// The container has a child "Icon" with a picture and a child "Arrow", a floating widget whose picture points up.
    explicit Tooltip(Widget& container);

    TooltipData DefaultData() const;
    void Display(TooltipData data);

    /// Where the tooltip stands about `point`, given the screen in world units and a margin along its edges.
    static Anchors AutoAnchor(const Rect& screen, Vec2 point, Vec2 border);
    static Vec2 ArrowDirection(HorizontalAnchor horizontal, VerticalAnchor vertical);
    static Vec2 ArrowOffsetDirection(HorizontalAnchor horizontal, VerticalAnchor vertical);
    static float ArrowRotation(HorizontalAnchor horizontal, VerticalAnchor vertical);

    /// Within this margin along the screen's edges, in world units, the tooltip turns away from the edge.
    Vec2 m_WorldSpaceScreenBorder{16.0f, 16.0f};

private:
    void OnAnimationInAfterLayout() override;

    Handle<Picture> m_Image;
    Handle<Widget> m_ArrowRect;
    Vec2 m_WorldPosition{0.0f};
};

} // namespace Quarn
