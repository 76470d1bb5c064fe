/*
 * Walks a canvas's tree of widgets depth first, parents before children, and passes down
 * transform, clip, opacity and pointer blocking as it goes. FindWidgetAt runs on the same walk and
 * keeps the last match, which is the foremost. Disabled canvases, empty clips, flat transforms and
 * children that a layout has moved out of the clip end the descent early.
 */
#include "engine/widgets/WidgetWalk.h"

#include "engine/widgets/Visual.h"
#include "engine/widgets/WidgetGroup.h"

namespace Quarn {
namespace {

using Visitor = std::function<void(Widget&, const WidgetContext&)>;

constexpr float k_DimmedAlpha = 0.38f;
constexpr Rect k_Everywhere{Vec2(-1e7f), Vec2(1e7f)};

bool AreApart(const Rect& a, const Rect& b) {
    return a.max.x < b.min.x || a.min.x > b.max.x || a.max.y < b.min.y || a.min.y > b.max.y;
}

void Walk(Widget& widget, WidgetContext context, const Visitor& visit) {
    if (widget.parts.canvas && !widget.parts.canvas->IsEnabled())
        return;
    if (const WidgetGroup* group = widget.parts.group.Get()) {
        context.alpha *= Clamp01(group->alpha);
        context.blocksPointer = context.blocksPointer && group->blocksPointer;
    }
    if (widget.IsDimmed())
        context.alpha *= k_DimmedAlpha;
    // Visited before its own clip is applied, which binds only the descendants.
    visit(widget, context);

    // Kept apart because the loop overwrites context.toScreen for each child.
    const PlaneTransform toScreen = context.toScreen;
    if (widget.Clips())
        context.clip = context.clip.Intersection(toScreen.Bound(widget.LocalRect()));
    if (context.clip.IsEmpty())
        return;
    for (SceneObject& object : widget.Owner().Children()) {
        Widget* child = object.IsActiveSelf() ? object.Find<Widget>() : nullptr;
        if (!child)
            continue;
        context.toScreen = toScreen * PlaneTransform::From(object.Local());
        // Other children may lie outside while their descendants reach into view, so only those
        // placed by a layout are skipped.
        const bool outOfSight = widget.parts.layout && !child->Rules().floating &&
                                AreApart(context.toScreen.Bound(child->LocalRect()), context.clip);
        if (!outOfSight && !context.toScreen.IsFlat())
            Walk(*child, context, visit);
    }
}

bool IsTarget(const Widget& widget) {
    // With a visual, its word alone decides; listeners count only without one.
    const Visual* visual = widget.parts.visual.Get();
    return visual ? visual->IsEnabled() && visual->TakesHits() : widget.HasListeners();
}

bool PassesFilters(const Widget* widget, Vec2 point) {
    // Each ancestor up to the root can turn the point down.
    return !widget || (widget->PassesHitFilter(point) && PassesFilters(widget->Parent(), point));
}

} // namespace

void VisitShownWidgets(const Canvas& canvas, const Visitor& visit) {
    Walk(canvas.GetWidget(), {canvas.GetWidget().ToScreen(), k_Everywhere}, visit);
}

Widget* FindWidgetAt(const Canvas& canvas, Vec2 point) {
    Widget* foremost = nullptr;
    VisitShownWidgets(canvas, [&](Widget& widget, const WidgetContext& context) {
        if (context.blocksPointer && context.clip.Contains(point) && IsTarget(widget) &&
            widget.LocalRect().Contains(context.toScreen.Unapply(point)) && PassesFilters(&widget, point))
            foremost = &widget;
    });
    return foremost;
}

} // namespace Quarn
