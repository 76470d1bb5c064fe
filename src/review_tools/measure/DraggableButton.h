#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

/// A pad that is dragged rather than pressed. Each gesture is raised with the pointer's screen position (x, y, 0).
class DraggableButton final : public WidgetPart {
public:
    DraggableButton();

    Event<Vec3> m_OnBeginDrag;
    Event<Vec3> m_OnDrag;
    Event<Vec3> m_OnEndDrag;
    /// Set between the press and the release.
    bool m_Selected = false;

private:
    Subscriptions m_Triggers;
};

} // namespace Quarn
