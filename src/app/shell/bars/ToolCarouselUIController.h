#pragma once

#include "app/state/records/NavigationState.h"
#include "engine/widgets/WidgetPart.h"

#include <optional>

namespace Quarn {

class CarouselPropertyControl;

/// A carousel that switches the navigation mode and its side bar together: entry i stands for the mode and the
/// toolbar that are both numbered i.
class ToolCarouselUIController final : public Component {
public:
    explicit ToolCarouselUIController(CarouselPropertyControl& carousel);

private:
    Handle<CarouselPropertyControl> m_CarouselPropertyControl;
    std::optional<NavigationMode> m_LastMode;
    Subscriptions m_Subscriptions;
};

/// The sequence dialog's button and its three switches, for joysticks, controls and the heads-up display.
class SequenceUIController final : public WidgetPart {
public:
    /// Finds "Sequence Button" and the window "Sequence" below itself.
    SequenceUIController();

private:
    Handle<Widget> m_DialogWindow;
    Handle<Widget> m_DialogButtonImage;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
