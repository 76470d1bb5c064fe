#pragma once

#include "app/state/records/InstructionUI.h"
#include "engine/scene/Component.h"

namespace Quarn {

class ARModeUIController;

/// The chooser of AR placements: a card for each flow. Choosing one takes the viewer into AR and starts that flow.
class ARCardSelectionUIController final : public Component {
public:
    explicit ARCardSelectionUIController(ARModeUIController& controller) : m_Controller(&controller) {}

    void OnCardClicked(ARMode mode);
    void OnBackgroundClicked();

private:
    Handle<ARModeUIController> m_Controller;
};

} // namespace Quarn
