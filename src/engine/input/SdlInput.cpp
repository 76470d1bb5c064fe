/*
 * Translates SDL events into input events, with places in pixels from the bottom left, and carries
 * the wishes of the input system back to SDL. Forward queues each translated event with its age
 * and remembers the mouse's place, so that the pointer can be placed again when the window
 * changes. Apply compares the wanted text area and cursor lock with those last applied, and calls
 * SDL just for a difference.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"

#include <SDL_events.h>
#include <SDL_hints.h>
#include <SDL_stdinc.h>
#include <SDL_timer.h>

namespace Quarn {

namespace {

// Letters are left out, since KeyAt computes them.
constexpr std::pair<SDL_Scancode, Key> k_Keys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},       {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},           {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},     {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},         {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},     {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_UP, Key::UpArrow},        {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},  {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},      {SDL_SCANCODE_RALT, Key::RightAlt},
};

Key KeyAt(SDL_Scancode place) {
    // SDL numbers the letter scancodes in a row from A, so SDL_SCANCODE_D gives index 3 and
    // Key::D.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return LetterKey(place - SDL_SCANCODE_A);
    for (const auto& [scancode, key] : k_Keys) {
        if (scancode == place)
            return key;
    }
    return Key::Unknown;
}

/// Layouts without Latin letters have their shortcuts where a US keyboard does.
Key KeyMeant(const SDL_Keysym& symbol) {
    if (symbol.sym >= SDLK_a && symbol.sym <= SDLK_z)
        return LetterKey(symbol.sym - SDLK_a);
    return KeyAt(symbol.scancode);
}

// On a French layout the key at the US Q has A as its meaning and Q as its place. Left Alt alone
// sets alt, as right Alt is AltGr on many layouts and types characters.
KeyEvent Translate(const SDL_KeyboardEvent& event) {
    const auto held = [&](SDL_Keymod modifier) { return (event.keysym.mod & modifier) != 0; };
    return {.key = KeyMeant(event.keysym),
            .pressed = event.type == SDL_KEYDOWN,
            .repeat = event.repeat != 0,
            .modifiers = {.shift = held(KMOD_SHIFT), .control = held(KMOD_CTRL), .alt = held(KMOD_LALT)},
            .place = KeyAt(event.keysym.scancode)};
}

// A difference needs its y flipped but no offset. With 800 by 600 points on 1600 by 1200 pixels,
// (3, 2) becomes (6, -4).
Vec2 ToScreenDelta(int x, int y, const WindowExtent& extent) {
    return Vec2(x, -y) * extent.pixels / extent.points;
}

/// SDL names the mouse's place by the whole point it is in, counted from the top; what it points at is that point's
/// middle. Its corner would be, once y is flipped, the point's upper edge, which belongs to the row above: a click
/// on the topmost row of a control would then miss it.
Vec2 ToScreenPoint(int x, int y, const WindowExtent& extent) {
    // With 800 by 600 points on 1600 by 1200 pixels, the top left point (0, 0) gives (0.5, 599.5)
    // in points and (1, 1199) in pixels.
    return (Vec2(0.0f, extent.points.y) + Vec2(x + 0.5f, -(y + 0.5f))) * extent.pixels / extent.points;
}

std::optional<InputEvent> Translate(const SDL_MouseButtonEvent& event, const WindowExtent& extent) {
    // SDL also reports side buttons, for which MouseButton has no value.
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT && event.button != SDL_BUTTON_MIDDLE)
        return std::nullopt;
    return MouseButtonEvent{.button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                                      : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                         : MouseButton::Middle,
                            .pressed = event.type == SDL_MOUSEBUTTONDOWN,
                            .position = ToScreenPoint(event.x, event.y, extent),
                            .clickCount = event.clicks};
}

std::optional<InputEvent> Translate(const SDL_TouchFingerEvent& event, TouchPhase phase, const WindowExtent& extent) {
    // Fingers on a touch pad belong to no window, and are not at any place on the screen.
    if (event.windowID == 0)
        return std::nullopt;
    // SDL gives a finger's place as fractions of the window from the top left: (0.25, 0.25)
    // becomes (400, 900) in 1600 by 1200 pixels.
    return TouchEvent{.id = event.fingerId, .phase = phase, .position = Vec2(event.x, 1.0f - event.y) * extent.pixels};
}

std::optional<InputEvent> Translate(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_LEAVE:
        return MouseLeaveEvent{};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return FocusEvent{true};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return FocusEvent{false};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const WindowExtent& extent) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return MouseMoveEvent{.position = ToScreenPoint(event.motion.x, event.motion.y, extent),
                              .delta = ToScreenDelta(event.motion.xrel, event.motion.yrel, extent)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return Translate(event.button, extent);
    case SDL_MOUSEWHEEL:
        return WheelEvent{Vec2(event.wheel.preciseX, event.wheel.preciseY)};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return Translate(event.key);
    case SDL_TEXTINPUT:
        return TextEvent{event.text.text};
    case SDL_TEXTEDITING:
        return CompositionEvent{.text = event.edit.text, .cursor = event.edit.start};
    case SDL_TEXTEDITING_EXT:
        // A std::string must not be built from a null pointer.
        return CompositionEvent{.text = event.editExt.text ? event.editExt.text : "", .cursor = event.editExt.start};
    case SDL_FINGERDOWN:
        return Translate(event.tfinger, TouchPhase::Began, extent);
    case SDL_FINGERMOTION:
        return Translate(event.tfinger, TouchPhase::Moved, extent);
    case SDL_FINGERUP:
        return Translate(event.tfinger, TouchPhase::Ended, extent);
    case SDL_WINDOWEVENT:
        return Translate(event.window);
    default:
        return std::nullopt;
    }
}

SdlInput::SdlInput(SDL_Window& window) : m_Window(&window) {
    // A finger would otherwise arrive as mouse events too, and act on both Mouse/Left and
    // Touch/Press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that gives the window the focus is then delivered as a click too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Otherwise a composition longer than a short event holds, some ten Chinese characters, is cut off.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // SDL starts with text input on, and an input method would then swallow the movement keys.
    SDL_StopTextInput();
}

void SdlInput::Forward(const SDL_Event& event, Input& input) {
    constexpr double k_TicksPerSecond = 1000.0;
    // Has to come before the switch, which frees text that the translation copies. SDL counts
    // milliseconds: a stamp of 5000 read at 5016 gives an age of 0.016 seconds.
    if (auto translated = TranslateSdlEvent(event, Extent()))
        input.Queue(std::move(*translated), (SDL_GetTicks() - event.common.timestamp) / k_TicksPerSecond);
    switch (event.type) {
    case SDL_TEXTEDITING_EXT:
        // The event owns its text, and this is the one place that reads it.
        SDL_free(event.editExt.text);
        break;
    case SDL_MOUSEMOTION:
        // Kept in SDL's points, not in pixels, so that it can be translated again for another
        // extent.
        m_Mouse = IVec2(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        m_Mouse = IVec2(event.button.x, event.button.y);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            m_Mouse.reset();
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            PlacePointerAgain(input);
        break;
    default:
        break;
    }
}

void SdlInput::Follow(SDL_Window& window, Input& input) {
    m_Window = &window;
    // The new window starts as SDL makes it.
    m_TextInputArea.reset();
    // If the lock is still wanted, the next Apply sees a difference and locks again.
    m_CursorLocked = false;
    SDL_StopTextInput();
    // Comes after the change of m_Window, whose extent it reads.
    PlacePointerAgain(input);
}

void SdlInput::PlacePointerAgain(Input& input) const {
    if (!m_Mouse)
        return;
    // As y counts from the bottom, a window that grows from 600 to 800 points moves a mouse at y =
    // 100 from 499.5 to 699.5, at one pixel a point. The relative motion stays zero, so the mouse
    // deltas do not change.
    SDL_Event motion{};
    motion.motion = {.type = SDL_MOUSEMOTION, .x = m_Mouse->x, .y = m_Mouse->y};
    if (auto translated = TranslateSdlEvent(motion, Extent()))
        input.Queue(std::move(*translated));
}

void SdlInput::Apply(const Input& input) {
    if (input.TextInputArea() != m_TextInputArea)
        ApplyTextInput(input.TextInputArea());
    if (input.IsCursorLocked() != m_CursorLocked) {
        m_CursorLocked = input.IsCursorLocked();
        SDL_SetRelativeMouseMode(m_CursorLocked ? SDL_TRUE : SDL_FALSE);
    }
}

// Points and pixels differ on high-density screens. Both are asked for anew at each call, so a
// resize cannot leave them stale.
WindowExtent SdlInput::Extent() const {
    IVec2 points{};
    IVec2 pixels{};
    SDL_GetWindowSize(m_Window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(m_Window, &pixels.x, &pixels.y);
    return {.points = points, .pixels = pixels};
}

void SdlInput::ApplyTextInput(const std::optional<Rect>& area) {
    if (area) {
        const WindowExtent extent = Extent();
        const Vec2 toPoints = extent.points / extent.pixels;
        // SDL wants points from the top left, so the area's upper edge, max.y, gives the top. In
        // 1200 pixels shown as 600 points, a max.y of 1040 gives (1200 - 1040) / 2 = 80.
        const IVec2 topLeft(Vec2(area->min.x, extent.pixels.y - area->max.y) * toPoints);
        const IVec2 size(area->Size() * toPoints);
        const SDL_Rect rectangle{topLeft.x, topLeft.y, size.x, size.y};
        SDL_SetTextInputRect(&rectangle);
        // An area that merely moves updates the rectangle without starting text input again. This
        // needs the old area, so m_TextInputArea is set last.
        if (!m_TextInputArea)
            SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
    m_TextInputArea = area;
}

} // namespace Quarn
