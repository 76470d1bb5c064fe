#pragma once

#include "app/state/records/UIARStateData.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {

/// One card of the choice of AR placements.
class CardCarouselController final : public Component {
public:
    CardCarouselController(Button& button, ARMode mode)
        : m_Click(button.clicked.Subscribe([this, mode] { buttonClicked.Raise(mode); })) {}

    Event<ARMode> buttonClicked;

private:
    Subscription m_Click;
};

} // namespace Quarn
