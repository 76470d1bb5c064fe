#pragma once

#include "app/state/records/InstructionUI.h"
#include "engine/scene/Component.h"

namespace Quarn {

/// The chooser of AR placements: a card for each flow. Choosing one takes the viewer into AR and starts that flow. It
/// outlives the AR scene, whose controller it finds when a card is chosen.
class ARCardSelectionUIController final : public Component {
public:
    void OnCardClicked(ARMode mode);
    void OnBackgroundClicked();
};

} // namespace Quarn
