#pragma once

#include "core/Geometry.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDevices.h"

#include <span>

namespace Quarn {

class Scene;

/// The scene's input, reached as `scene.System<Input>()`. The window, a headset, the virtual stick and the tests all
/// come in through `Queue`. In the next frame the widgets read those events as they are, and then they drive the
/// devices and the actions, one after another in the order they happened.
class Input {
public:
    /// Starts with the actions of assets/input/actions.json.
    explicit Input(Scene& scene);

    /// @param age how many seconds ago it happened
    void Queue(InputEvent event, double age = 0.0);

    /// This frame's events, from `FramePhase::Widgets` on.
    std::span<const InputEvent> FrameEvents() const { return m_Frame.events; }
    /// When the frame event at `index` happened, on the scene's unscaled clock, as the actions are told.
    double FrameEventTime(std::size_t index) const;

    InputActionAsset& Actions() { return m_Actions; }
    /// The devices follow the frame's events in `FramePhase::Actions`, so a handler sees them as its event left them.
    InputDevices& Devices() { return m_Devices; }
    Vec2 PointerPosition() const { return m_Devices.PointerPosition(); }

    /// Gives the keyboard to a text field: text and compositions arrive, and keys drive no action. Call it again
    /// when the caret moves.
    /// @param area where the text is on the screen, for an input method to put its candidates beside
    void StartTextInput(const Rect& area);
    void StopTextInput() { m_TextInputArea.reset(); }
    const std::optional<Rect>& TextInputArea() const { return m_TextInputArea; }
    /// Keeps keys from the actions for a control that takes no text, such as an open list.
    void SetKeyboardHeld(bool held);

    /// A locked cursor is hidden and stays put, while its movement keeps being reported.
    void SetCursorLocked(bool locked) { m_CursorLocked = locked; }
    bool IsCursorLocked() const { return m_CursorLocked; }

private:
    struct Batch {
        std::vector<InputEvent> events;
        std::vector<double> ages;
    };

    void BeginFrame();
    void RunActions();
    void ProcessChanges(double time);

    Scene& m_Scene;
    InputDevices m_Devices;
    InputActionAsset m_Actions{m_Devices};
    Batch m_Queued;
    Batch m_Frame;
    std::optional<Rect> m_TextInputArea;
    /// A text field had the keyboard at some time in this frame, so keys before an Enter that ended it are its too.
    bool m_KeysMuted = false;
    bool m_KeyboardHeld = false;
    bool m_CursorLocked = false;
    Subscription m_OnBegin;
    Subscription m_OnActions;
};

} // namespace Quarn
