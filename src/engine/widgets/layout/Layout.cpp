/*
 * Hooks a layout into its widget when it is made, asks for a first layout, and collects the
 * children that derived layouts arrange.
 */
#include "engine/widgets/layout/Layout.h"

namespace Quarn {

Layout::Layout() {
    GetWidget().parts.layout = this;
    GetWidget().InvalidateLayout();
}

std::vector<Widget*> Layout::Items() const {
    std::vector<Widget*> items;
    for (SceneObject& object : Owner().Children()) {
        Widget* child = object.IsActiveSelf() ? object.Find<Widget>() : nullptr;
        if (child && !child->Rules().floating)
            items.push_back(child);
    }
    return items;
}

} // namespace Quarn
