#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

class Button;
class Widget;
struct UIStateData;

/// A window with two on-screen sticks, to move and to look, that a toggle button opens and closes. It steps aside
/// while another dialog is open, and comes back once that one has closed.
class JoysticksUIController final : public Component {
public:
    /// On the window; the toggle shows whether the window is wanted.
    explicit JoysticksUIController(Button& toggle);

    bool IsOpen() const;

private:
    void OnStateChanged(const UIStateData& state);
    void Show();

    Handle<Button> m_Toggle;
    bool m_Wanted = false;
    bool m_OtherDialogOpen = false;
    Subscriptions m_Subscriptions;
};

/// The window, hidden, in the lower part of `parent`, with the sticks "Move Joystick" and "Look Joystick" at its two
/// ends and its controller on it.
JoysticksUIController& BuildJoysticksWindow(Widget& parent, Button& toggle);

} // namespace Quarn
