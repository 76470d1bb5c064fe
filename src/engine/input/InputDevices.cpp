/*
 * Keeps the present value of each control in one map and turns input events into changes to it.
 * The constructor adds the built-in controls and keeps pointers to them, which stay valid because
 * a std::map never moves its nodes. BeginFrame zeroes the movement of the last frame, so it has to
 * run before the new frame's events, whose movement the Apply overloads add up. A Set that alters
 * a value raises a change flag, which stays up until ForgetChanges.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>
#include <limits>

namespace Quarn {

namespace {

constexpr std::string_view k_ExternalPrefix = "External/";
// std::max keeps infinity through later moves, so a press once ruled out as a tap stays so until
// BeginPress.
constexpr float k_NoTap = std::numeric_limits<float>::infinity();
constexpr Vec2 k_Still{0.0f, 0.0f};

constexpr std::pair<Key, const char*> k_NamedKeys[] = {
    {Key::Space, "Space"},
    {Key::Enter, "Enter"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::Delete, "Delete"},
    {Key::Insert, "Insert"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
    {Key::LeftArrow, "LeftArrow"},
    {Key::RightArrow, "RightArrow"},
    {Key::UpArrow, "UpArrow"},
    {Key::DownArrow, "DownArrow"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::LeftControl, "LeftControl"},
    {Key::RightControl, "RightControl"},
    {Key::LeftAlt, "LeftAlt"},
    {Key::RightAlt, "RightAlt"},
};

Vec2 Plus(const InputControl& control, Vec2 delta) {
    return ValueAs<Vec2>(control.Value()) + delta;
}

} // namespace

// m_Controls is declared before the references, so it exists when Add runs here. The button order
// has to match MouseButton, whose values index the array.
InputDevices::InputDevices()
    : m_MouseButtons{&Add("Mouse/Left", 0.0f), &Add("Mouse/Right", 0.0f), &Add("Mouse/Middle", 0.0f)},
      m_MouseDeltaX(Add("Mouse/DeltaX", 0.0f)),
      m_MouseDeltaY(Add("Mouse/DeltaY", 0.0f)),
      m_Wheel(Add("Mouse/Wheel", k_Still)),
      m_TouchPress(Add("Touch/Press", 0.0f)),
      m_SoleDelta(Add("Touch/SoleDelta", k_Still)),
      m_FreeDelta(Add("Touch/FreeDelta", k_Still)) {
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        m_Keys[LetterKey(letter - 'A')] = &Add(std::string("Keyboard/") + letter, 0.0f);
    for (const auto& [key, name] : k_NamedKeys)
        m_Keys[key] = &Add(std::string("Keyboard/") + name, 0.0f);
    for (std::size_t index = 0; index < k_TouchSlots; ++index)
        m_Slots[index].control = &Add("Touch/" + std::to_string(index), TouchState{});
}

// An external control comes into being on its first lookup, so it can be found before any event
// has driven it.
const InputControl* InputDevices::Find(std::string_view path) {
    if (const auto found = m_Controls.find(path); found != m_Controls.end())
        return &found->second;
    return path.starts_with(k_ExternalPrefix) ? &Add(std::string(path), 0.0f) : nullptr;
}

int InputDevices::FingerCount() const {
    return static_cast<int>(std::ranges::count_if(m_Slots, &InputControl::IsPressed, &Slot::control));
}

void InputDevices::ReserveFinger(TouchId id) {
    if (Slot* slot = SlotOf(id))
        slot->reserved = true;
}

void InputDevices::BeginFrame() {
    SetMouseDelta(k_Still);
    for (InputControl* delta : {&m_Wheel, &m_SoleDelta, &m_FreeDelta})
        delta->Set(k_Still);

    // A finger coming to rest is not news: a gesture told of it would report its last movement a second time.
    for (const Slot& slot : m_Slots) {
        auto& touch = std::get<TouchState>(slot.control->m_Value);
        // Began becomes Stationary, while Ended becomes None, so a lifted finger can be seen as
        // Ended until the next frame begins.
        touch.phase = touch.IsInProgress() ? TouchPhase::Stationary : TouchPhase::None;
        touch.delta = k_Still;
    }
}

void InputDevices::ForgetChanges() {
    for (auto& [path, control] : m_Controls)
        control.m_HasChanged = false;
}

void InputDevices::ReleaseKeys() {
    for (const auto& [key, control] : m_Keys)
        control->Set(0.0f);
}

void InputDevices::Apply(const MouseMoveEvent& event) {
    MovePointer(event.position);
    SetMouseDelta(Vec2(ValueAs<float>(m_MouseDeltaX.Value()), ValueAs<float>(m_MouseDeltaY.Value())) + event.delta);
}

void InputDevices::Apply(const MouseButtonEvent& event) {
    // Only the first button down starts a press; a second one keeps the origin. The test has to
    // come before the button is set below.
    if (event.pressed && std::ranges::none_of(m_MouseButtons, &InputControl::IsPressed)) {
        BeginPress(event.position);
        // The way to the press is no part of the drag, however long the frame.
        SetMouseDelta(k_Still);
    }
    MovePointer(event.position);
    m_MouseButtons[static_cast<std::size_t>(event.button)]->Set(event.pressed ? 1.0f : 0.0f);
}

void InputDevices::Apply(const WheelEvent& event) {
    m_Wheel.Set(Plus(m_Wheel, event.notches));
}

void InputDevices::Apply(const KeyEvent& event) {
    const auto found = m_Keys.find(event.place.value_or(event.key));
    // A repeat of a held key would press it again after ReleaseKeys.
    if (found != m_Keys.end() && !event.repeat)
        found->second->Set(event.pressed ? 1.0f : 0.0f);
}

void InputDevices::Apply(const TouchEvent& event) {
    Slot* slot = SlotOf(event.id);
    // Without a slot, as with an eleventh finger, everything but Began is dropped.
    if (!slot) {
        if (event.phase == TouchPhase::Began)
            BeginTouch(event);
        return;
    }

    TouchState touch = slot->control->Touch();
    const Vec2 step = event.position - touch.position;
    // Counted before the slot is updated, so the last step of a sole finger that lifts still goes
    // in.
    if (FingerCount() == 1)
        m_SoleDelta.Set(Plus(m_SoleDelta, step));
    if (!slot->reserved)
        m_FreeDelta.Set(Plus(m_FreeDelta, step));
    touch.phase = event.phase;
    touch.position = event.position;
    touch.delta += step;
    slot->control->Set(touch);

    if (m_FirstFinger != event.id)
        return;
    MovePointer(event.position);
    if (event.phase == TouchPhase::Canceled)
        m_PressTravel = k_NoTap;
    // No other finger takes over: the next first finger is one that lands when none is down.
    if (!touch.IsInProgress()) {
        m_FirstFinger.reset();
        m_TouchPress.Set(0.0f);
    }
}

void InputDevices::Apply(const ExternalControlEvent& event) {
    InputControl& control = m_Controls[std::string(k_ExternalPrefix) + event.name];
    std::visit([&](auto value) { control.Set(value); }, event.value);
}

void InputDevices::Apply(const FocusEvent& event) {
    if (event.focused)
        return;
    ReleaseKeys();
    // Letting go because the focus went is thus no tap.
    m_PressTravel = k_NoTap;
    for (InputControl* button : m_MouseButtons)
        button->Set(0.0f);
}

InputControl& InputDevices::Add(std::string path, InputValue rest) {
    InputControl& control = m_Controls[std::move(path)];
    // Written past Set, so a new control does not count as changed.
    control.m_Value = rest;
    return control;
}

// A lifted finger leaves its id in the slot, hence the check that the slot is pressed.
InputDevices::Slot* InputDevices::SlotOf(TouchId id) {
    const auto found = std::ranges::find_if(
        m_Slots, [id](const Slot& slot) { return slot.control->IsPressed() && slot.control->Touch().id == id; });
    return found == m_Slots.end() ? nullptr : &*found;
}

void InputDevices::BeginTouch(const TouchEvent& event) {
    const auto slot = std::ranges::find_if_not(m_Slots, &InputControl::IsPressed, &Slot::control);
    if (slot == m_Slots.end())
        return;

    if (FingerCount() == 0) {
        m_FirstFinger = event.id;
        m_TouchPress.Set(1.0f);
        BeginPress(event.position);
    } else {
        m_PressTravel = k_NoTap;
    }
    // The flag may be left from the slot's previous finger.
    slot->reserved = false;
    slot->control->Set(TouchState{
        .id = event.id, .phase = TouchPhase::Began, .position = event.position, .startPosition = event.position});
}

void InputDevices::BeginPress(Vec2 position) {
    m_PointerPosition = position;
    m_PressOrigin = position;
    m_PressTravel = 0.0f;
}

// The farthest distance counts, not the present one: from (0, 0) to (3, 4) and back leaves 5.
void InputDevices::MovePointer(Vec2 position) {
    m_PointerPosition = position;
    m_PressTravel = std::max(m_PressTravel, glm::distance(position, m_PressOrigin));
}

void InputDevices::SetMouseDelta(Vec2 delta) {
    m_MouseDeltaX.Set(delta.x);
    m_MouseDeltaY.Set(delta.y);
}

} // namespace Quarn
