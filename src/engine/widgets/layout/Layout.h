#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

/// Places the children of its widget. Derive from it for an arrangement of your own, and call
/// `Widget::InvalidateLayout` when one of its settings changes. An object has at most one.
class Layout : public WidgetPart {
public:
    /// The size that the children need; a widget that fits its content takes it.
    virtual float ContentWidth() { return 0.0f; }
    virtual float ContentHeight(float /*width*/) { return 0.0f; }
    /// Calls `Widget::Place` on each of the items. `area` is the widget's own rectangle.
    virtual void Arrange(const Rect& area) = 0;

protected:
    Layout();

    /// The children that are active and do not float, in order.
    std::vector<Widget*> Items() const;
};

} // namespace Quarn
