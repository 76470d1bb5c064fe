#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

/// Fades and locks a widget together with all that is under it.
class WidgetGroup final : public WidgetPart {
public:
    WidgetGroup() { GetWidget().parts.group = this; }

    float alpha = 1.0f;
    /// While false, presses still stop here but no one hears of them.
    bool interactable = true;
    /// While false, the pointer passes through to what is behind.
    bool blocksPointer = true;
};

} // namespace Quarn
