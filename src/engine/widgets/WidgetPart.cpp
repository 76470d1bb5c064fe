/*
 * Looks the widget system up through the scene on each call.
 */
#include "engine/widgets/WidgetPart.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/WidgetSystem.h"

namespace Quarn {

WidgetSystem& WidgetPart::Widgets() const {
    return GetScene().System<WidgetSystem>();
}

} // namespace Quarn
