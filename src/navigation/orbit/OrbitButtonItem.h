#pragma once

#include "app/state/records/ToolState.h"
#include "engine/scene/Component.h"

namespace Quarn {

class Button;

/// A button that stands for a way of orbiting, for a picker that a scene lays out.
class OrbitButtonItem final : public Component {
public:
    Event<OrbitType> orbitButtonClicked;

    OrbitButtonItem(Button& button, OrbitType orbitType);

    OrbitType orbitType() const { return m_OrbitType; }

private:
    Handle<Button> m_ButtonControl;
    OrbitType m_OrbitType;
    Subscription m_Clicked;
};

} // namespace Quarn
