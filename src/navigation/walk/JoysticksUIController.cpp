/*
 * Builds a window with two on-screen sticks and decides when it is active. Two inputs feed that
 * decision: clicks on the toggle button flip the wish to have it open, and app state changes
 * record whether another dialog is up. Both paths end in Show, which combines the two flags, so
 * neither handler touches the window itself.
 */
#include "navigation/walk/JoysticksUIController.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/sliders/JoystickControl.h"

namespace Quarn {

JoysticksUIController::JoysticksUIController(Button& toggle) : m_Toggle(&toggle) {
    m_Subscriptions += toggle.clicked.Subscribe([this] {
        m_Wanted = !m_Wanted;
        Show();
    });
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    // The wish starts out false, so this first call hides the window and sets the button to off.
    Show();
}

bool JoysticksUIController::IsOpen() const {
    return Owner().IsActiveSelf();
}

void JoysticksUIController::OnStateChanged(const UIStateData& state) {
    // A sub-dialog counts as much as a main dialog; either one alone is enough to hide the sticks.
    const bool open = state.activeDialog != DialogType::None || state.activeSubDialog != DialogType::None;
    // State changes arrive for many reasons, so those that leave this answer the same end here
    // without setting the button and window again.
    if (open == m_OtherDialogOpen)
        return;
    m_OtherDialogOpen = open;
    Show();
}

// The button shows the wish, not what is visible. With the wish on and a dialog open, the button
// stays on while the window is inactive; when the dialog closes, the window returns without
// another click.
void JoysticksUIController::Show() {
    if (m_Toggle)
        m_Toggle->SetOn(m_Wanted);
    Owner().SetActive(m_Wanted && !m_OtherDialogOpen);
}

JoysticksUIController& BuildJoysticksWindow(Widget& parent, Button& toggle) {
    using namespace Ui;
    constexpr float k_Stick = 136;
    constexpr float k_Inset = 96;
    const Theme& theme = GetTheme();
    // These sticks stay where they are when let go, unlike the one that walking puts under the finger.
    const auto stick = [&](std::string name, Anchor corner, Vec2 offset) {
        // The outer area pins the stick to a window corner; the inner element keeps the plain name
        // and holds the thumb, which is 136 * 0.42 = 57.12 across.
        std::string place = name + " Place";
        return Area(std::move(place), {Element(std::move(name), {Plate("Thumb", theme.textStrong)
                                                                     .Round()
                                                                     .Shadow(theme.panelShadow / 2)
                                                                     .Size(k_Stick * 0.42f)
                                                                     .At(Anchor::Center)
                                                                     .With<JoystickControl>(0.4f, false, false)})
                                           .Size(k_Stick)
                                           .At(Anchor::BottomLeft)
                                           .Background(theme.panel.WithAlpha(0.6f))
                                           .Border(theme.outline, 2.0f)
                                           .Round()})
            .Size(k_Stick)
            .At(corner, offset);
    };
    Widget& window = Area("Joysticks Window", {stick("Move Joystick", Anchor::BottomLeft, {k_Inset, k_Inset}),
                                               stick("Look Joystick", Anchor::BottomRight, {-k_Inset, k_Inset})})
                         .Fill()
                         .Build(parent);
    return window.Owner().Add<JoysticksUIController>(toggle);
}

} // namespace Quarn
