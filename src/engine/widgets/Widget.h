#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/PlaneTransform.h"
#include "engine/widgets/PointerEvent.h"

#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace Quarn {

class Canvas;
class Layout;
class Visual;
class WidgetGroup;

/// The components beside a widget that every frame asks for. Each enters itself here when it is made.
struct WidgetParts {
    Handle<Canvas> canvas;
    Handle<WidgetGroup> group;
    Handle<Layout> layout;
    Handle<Visual> visual;
};

/// What a widget asks of whoever sizes it.
struct SizeRules {
    Vec2 min{0.0f};
    Vec2 max{std::numeric_limits<float>::infinity()};
    /// This widget's share of the length that its siblings leave in a `Stack`; 0 to keep its own length.
    float grow = 0.0f;
    /// A floating widget is placed by its anchors even though its parent has a `Layout`.
    bool floating = false;
    /// If set, the widget never grows beyond its parent's size less this, so that a dialog suits a small window.
    std::optional<Vec2> parentMargin;

    bool operator==(const SizeRules&) const = default;
};

/// The rectangle of an object in an interface; every object under a `Canvas` has one. Units are canvas units, y up.
///
/// The pivot is the object's origin, so position, rotation and scale are those of the scene object and may be set
/// there. A widget is placed by its parent's `Layout` if there is one, else by its anchors. Along an axis whose size
/// was never set it fits its content: its own `Layout`, else its `Visual`. Sizes that are set take effect at once;
/// those that come from content or a layout do so late in the frame, or on `LayoutNow`.
class Widget final : public Component {
public:
    Widget();

    /// Makes a child object with a widget of its own, last in order and so drawn on top.
    Widget& AddChild(std::string name);
    Widget* Parent() const;
    /// With `keepPlace` the widget stays where it is on screen; otherwise it keeps its anchored position.
    void SetParent(Widget& parent, bool keepPlace = false);
    /// The first descendant with this name, depth first, active or not. "List/Row" looks for one within the other.
    Widget* Find(std::string_view path) const;
    /// The canvas at the top of this widget's tree.
    Canvas* RootCanvas() const;

    /// Anchors are fractions of the parent's rectangle. Where they differ, the widget stretches between them.
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot);
    /// Where the pivot is, measured from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Puts the widget's own `anchor` point on its parent's, moved by `offset`.
    void AnchorTo(Anchor anchor, Vec2 offset = {});
    /// Stretches the widget over its parent.
    void Fill(Insets insets = {});

    /// The size less the distance between the anchors.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    /// Chooses the axes along which the size comes from the content.
    void SetFitsContent(bool width, bool height);
    /// Whether the size along an axis (0 for x, 1 for y) comes from the content.
    bool FitsContent(int axis) const { return m_Fits[axis]; }
    /// The bottom left corner measured from `AnchorMin`, and the top right one measured from `AnchorMax`.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);

    const SizeRules& Rules() const { return m_Rules; }
    void SetRules(const SizeRules& rules);
    void SetMinSize(Vec2 size);

    /// The turn about z in degrees, counter-clockwise, from -180 to 180.
    float Angle() const;
    void SetAngle(float degrees);

    /// The rectangle around the pivot.
    Rect LocalRect() const { return Rect::FromSize(-m_Pivot * m_Size, m_Size); }
    /// Screen points are those of `PointerEvent`. Under a screen canvas they equal world x and y.
    PlaneTransform ToScreen() const;
    Vec2 ScreenToLocal(Vec2 point) const { return ToScreen().Unapply(point); }
    Vec2 LocalToScreen(Vec2 point) const { return ToScreen().Apply(point); }
    Vec2 ScreenPosition() const { return LocalToScreen({}); }
    void SetScreenPosition(Vec2 point);
    /// The upright rectangle around the widget, in screen points.
    Rect ScreenRect() const { return ToScreen().Bound(LocalRect()); }

    /// Descendants are neither drawn nor hit outside the rectangle of a widget that clips.
    bool Clips() const { return m_Clips; }
    void SetClips(bool clips) { m_Clips = clips; }
    /// A dimmed widget is drawn faint, with its descendants: the look of something that cannot be used.
    bool IsDimmed() const { return m_Dimmed; }
    void SetDimmed(bool dimmed) { m_Dimmed = dimmed; }
    /// Active, under a root canvas, and with every canvas above it enabled.
    bool IsShown() const;
    /// Shown, and in no `WidgetGroup` that is not interactable.
    bool TakesInput() const;

    /// A widget is hit where its `Visual` takes hits or, if it has no visual, wherever it is once it has listeners.
    Event<PointerEvent>& On(PointerAction action) { return m_PointerEvents[action]; }
    bool ListensTo(PointerAction action) const;
    bool HasListeners() const;
    /// Narrows where the widget and its descendants are hit. The filter is given a screen point.
    void SetHitFilter(std::function<bool(Vec2)> filter) { m_HitFilter = std::move(filter); }
    bool PassesHitFilter(Vec2 point) const { return !m_HitFilter || m_HitFilter(point); }
    /// Holds a subscription for as long as the widget lives.
    void Keep(Subscription subscription) { m_Kept += std::move(subscription); }

    /// Brings the sizes and places of this widget and its descendants up to date, and those of the layouts it is in.
    void LayoutNow();
    /// Says that the content would now like another size.
    void InvalidateLayout();
    /// For layouts: the size that the widget would like, within its rules. Heights depend on widths, as text wraps.
    float PreferredWidth();
    float PreferredHeight(float width);
    /// For layouts: puts the widget on a rectangle in its parent's coordinates.
    void Place(const Rect& rect);

    /// Whether a layout of the parent places this widget.
    bool IsArranged() const;

    Event<> resized;
    WidgetParts parts;

private:
    void OnParentChanged() override;
    void OnChildrenChanged() override;

    bool Stretches(int axis) const { return m_AnchorMin[axis] != m_AnchorMax[axis]; }
    Vec2 AnchorSpan() const;
    Vec2 AnchorPoint() const;
    void DeclareLength(int axis, float delta);
    float Limit(int axis, float length) const;
    void FollowAnchors();
    void FitContent();
    void MoveTo(Vec2 position);
    void AdoptPosition();
    void Resize(Vec2 size);
    void OnRectChanged();
    void MarkForLayout();
    void UpdateLayout();

    Vec2 m_AnchorMin{0.5f};
    Vec2 m_AnchorMax{0.5f};
    Vec2 m_Pivot{0.5f};
    Vec2 m_AnchoredPosition{};
    /// The local position last written here. Any difference from the object's is a move made through the object.
    Vec2 m_KnownPosition{};
    Vec2 m_DeclaredDelta{};
    Vec2 m_Size{};
    glm::bvec2 m_Fits{true};
    SizeRules m_Rules;

    std::optional<float> m_PreferredWidth;
    /// The last width asked about, and the height that went with it.
    std::optional<Vec2> m_PreferredHeight;
    bool m_NeedsArranging = true;
    /// Whether this widget or one below it has layout work waiting.
    bool m_NeedsLayout = true;

    bool m_Clips = false;
    bool m_Dimmed = false;
    std::map<PointerAction, Event<PointerEvent>> m_PointerEvents;
    std::function<bool(Vec2)> m_HitFilter;
    Subscriptions m_Kept;
};

} // namespace Quarn
