#pragma once

#include "engine/input/InputControl.h"

#include <array>
#include <map>
#include <string_view>

namespace Quarn {

/// The state of the mouse, keyboard, touch screen and external controls, as controls found by path:
///
///     Mouse/Left, Right, Middle     buttons
///     Mouse/DeltaX, DeltaY, Wheel   movement so far in this frame
///     Keyboard/W, LeftShift, ...    the names of `Key`
///     Touch/0 to Touch/9            slots; a finger takes the first free one and keeps it until it lifts
///     Touch/Press                   down while the first finger of a touch is
///     Touch/SoleDelta               movement while only one finger is down
///     Touch/FreeDelta               movement of the fingers that are not reserved
///     External/<name>               see `ExternalControlEvent`
class InputDevices {
public:
    static constexpr std::size_t k_TouchSlots = 10;

    InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    /// None for a path that names no control.
    const InputControl* Find(std::string_view path);

    /// Where the mouse or the first finger was last seen.
    Vec2 PointerPosition() const { return m_PointerPosition; }
    /// The finger that began the present touch, until it lifts.
    std::optional<TouchId> FirstFinger() const { return m_FirstFinger; }
    int FingerCount() const;
    /// The farthest that the pointer has strayed since the latest press. Infinite once a second finger has joined or
    /// the press was taken away, for then it is no tap.
    float PressTravel() const { return m_PressTravel; }

    /// Leaves a finger out of Touch/FreeDelta until it lifts, as the virtual stick does with the finger on it.
    void ReserveFinger(TouchId id);

private:
    friend class Input;

    struct Slot {
        InputControl* control = nullptr;
        bool reserved = false;
    };

    void BeginFrame();
    void ForgetChanges();
    void ReleaseKeys();

    void Apply(const MouseMoveEvent& event);
    void Apply(const MouseButtonEvent& event);
    void Apply(const WheelEvent& event);
    void Apply(const KeyEvent& event);
    void Apply(const TouchEvent& event);
    void Apply(const ExternalControlEvent& event);
    void Apply(const FocusEvent& event);
    /// Text and the like are for the widgets alone.
    void Apply(const auto&) {}

    InputControl& Add(std::string path, InputValue rest);
    Slot* SlotOf(TouchId id);
    void BeginTouch(const TouchEvent& event);
    void BeginPress(Vec2 position);
    void MovePointer(Vec2 position);
    void SetMouseDelta(Vec2 delta);

    std::map<std::string, InputControl, std::less<>> m_Controls;
    std::map<Key, InputControl*> m_Keys;
    std::array<Slot, k_TouchSlots> m_Slots;
    std::array<InputControl*, 3> m_MouseButtons;
    InputControl& m_MouseDeltaX;
    InputControl& m_MouseDeltaY;
    InputControl& m_Wheel;
    InputControl& m_TouchPress;
    InputControl& m_SoleDelta;
    InputControl& m_FreeDelta;

    Vec2 m_PointerPosition{};
    Vec2 m_PressOrigin{};
    float m_PressTravel = 0.0f;
    std::optional<TouchId> m_FirstFinger;
};

} // namespace Quarn
