#pragma once

#include "engine/widgets/Canvas.h"

namespace Quarn {

/// What a widget inherits from those above it.
struct WidgetContext {
    PlaneTransform toScreen;
    /// In screen points.
    Rect clip;
    float alpha = 1.0f;
    bool blocksPointer = true;
};

/// Visits the widgets that a root canvas shows, from back to front. Drawing and hit testing both go by it, so they
/// cannot disagree. A widget that a layout has put out of sight is passed over with all its descendants.
void VisitShownWidgets(const Canvas& canvas, const std::function<void(Widget&, const WidgetContext&)>& visit);

/// The foremost widget of a root canvas that is hit at a screen point.
Widget* FindWidgetAt(const Canvas& canvas, Vec2 point);

} // namespace Quarn
