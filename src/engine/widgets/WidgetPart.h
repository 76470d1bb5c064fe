#pragma once

#include "engine/widgets/Widget.h"

namespace Quarn {

class WidgetSystem;

/// The base of components that work on the widget of their object.
class WidgetPart : public Component {
public:
    Widget& GetWidget() const { return m_Widget; }

protected:
    /// Gives the object a widget if it has none.
    WidgetPart() : m_Widget(Owner().FindOrAdd<Widget>()) {}

    WidgetSystem& Widgets() const;

private:
    Widget& m_Widget;
};

} // namespace Quarn
