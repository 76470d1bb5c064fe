/*
 * Turns the widget tests' input events into SDL events and puts them in SDL's queue, where the
 * engine's own frames pick them up. Queue does the translation: it picks the SDL structure for the
 * kind of event, converts positions from the tests' pixels counted from the bottom to SDL's points
 * counted from the top, and hands the result to Push. The last mouse place and the held buttons
 * are kept between calls, because SDL's motion and wheel events carry them too. Window and its id
 * are asked for afresh for each event.
 */
#include "support/viewer/ViewerDriver.h"

#include "engine/Engine.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace Quarn {

namespace {

constexpr std::pair<Key, SDL_Scancode> k_Scancodes[] = {
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Enter, SDL_SCANCODE_RETURN},
    {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Tab, SDL_SCANCODE_TAB},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE},
    {Key::Delete, SDL_SCANCODE_DELETE},
    {Key::Insert, SDL_SCANCODE_INSERT},
    {Key::Home, SDL_SCANCODE_HOME},
    {Key::End, SDL_SCANCODE_END},
    {Key::PageUp, SDL_SCANCODE_PAGEUP},
    {Key::PageDown, SDL_SCANCODE_PAGEDOWN},
    {Key::LeftArrow, SDL_SCANCODE_LEFT},
    {Key::RightArrow, SDL_SCANCODE_RIGHT},
    {Key::UpArrow, SDL_SCANCODE_UP},
    {Key::DownArrow, SDL_SCANCODE_DOWN},
    {Key::LeftShift, SDL_SCANCODE_LSHIFT},
    {Key::RightShift, SDL_SCANCODE_RSHIFT},
    {Key::LeftControl, SDL_SCANCODE_LCTRL},
    {Key::RightControl, SDL_SCANCODE_RCTRL},
    {Key::LeftAlt, SDL_SCANCODE_LALT},
    {Key::RightAlt, SDL_SCANCODE_RALT},
};

// Letters are found by their distance from A, which needs Key::A to Key::Z to be as unbroken a run
// as SDL's: Key::C is 2 past Key::A and gives SDL_SCANCODE_A + 2, SDL_SCANCODE_C. A key in neither
// the run nor the table gives SDL_SCANCODE_UNKNOWN, and Queue still sends its event.
SDL_Scancode ScancodeOf(Key key) {
    if (key >= Key::A && key <= Key::Z)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (static_cast<int>(key) - static_cast<int>(Key::A)));
    for (const auto& [known, scancode] : k_Scancodes) {
        if (known == key)
            return scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

Uint8 SdlButton(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return SDL_BUTTON_LEFT;
    case MouseButton::Right:
        return SDL_BUTTON_RIGHT;
    case MouseButton::Middle:
        return SDL_BUTTON_MIDDLE;
    }
    // Reached only by a value that is none of the enumerators; it counts as the left button.
    return SDL_BUTTON_LEFT;
}

/// Copies UTF-8 text into an event's fixed field, which holds a little less than its size.
template <size_t N>
void CopyText(std::string_view text, char (&field)[N]) {
    // Clearing the whole field supplies the terminator, since string_view::copy writes none. Text
    // longer than N - 1 bytes is cut there without notice, so callers split or measure it first.
    std::memset(field, 0, N);
    text.copy(field, N - 1);
}

/// Splits text where SDL's window system would, between code points, into pieces that fit a text event.
std::vector<std::string_view> InPieces(std::string_view text) {
    // One byte of the field stays free for the terminating zero.
    constexpr size_t k_Room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // SDL's field has 32 bytes, so a piece has at most 31. Eleven characters of three bytes
        // each make 33: byte 31 lies inside the eleventh character, which starts at byte 30, so
        // the pieces are 30 and 3 bytes long.
        size_t length = std::min(text.size(), k_Room);
        // Back off to the start of a code point.
        while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        pieces.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return pieces;
}

} // namespace

// The frame function captures the constructor's parameter and not the member, because the base
// class is built before m_Engine is set. The engine must outlive the driver.
ViewerDriver::ViewerDriver(Engine& engine)
    : WidgetDriver(engine.GetScene(), [&engine] { engine.RunFrame(k_FrameSeconds); }), m_Engine(engine) {}

SDL_Window& ViewerDriver::Window() const {
    return m_Engine.GetWindow().Native();
}

std::uint32_t ViewerDriver::WindowId() const {
    return SDL_GetWindowID(&Window());
}

void ViewerDriver::ResizeWindow(IVec2 points) {
    SDL_SetWindowSize(&Window(), points.x, points.y);
}

// Greater than 1 on a display where a point covers several pixels: a drawable of 2560 x 1440 in a
// window of 1280 x 720 points gives {2, 2}. The lower bound of 1 keeps a window without extent
// from dividing by zero.
Vec2 ViewerDriver::PixelsPerPoint() const {
    int pointsX = 0, pointsY = 0, pixelsX = 0, pixelsY = 0;
    SDL_GetWindowSize(&Window(), &pointsX, &pointsY);
    SDL_GL_GetDrawableSize(&Window(), &pixelsX, &pixelsY);
    return {static_cast<float>(pixelsX) / static_cast<float>(std::max(pointsX, 1)),
            static_cast<float>(pixelsY) / static_cast<float>(std::max(pointsY, 1))};
}

// At two pixels to a point in a window 720 points high, the pixel place (100.5, 10.5) is (50.25,
// 5.25) in points. Turned over, y is 714.75, and rounding down gives SDL's point (50, 714).
std::pair<int, int> ViewerDriver::ToWindow(Vec2 screen) const {
    int pointsX = 0, pointsY = 0;
    SDL_GetWindowSize(&Window(), &pointsX, &pointsY);
    const Vec2 points = screen / PixelsPerPoint();
    // A point's place is its middle; SDL counts whole points from the top.
    return {static_cast<int>(std::floor(points.x)),
            static_cast<int>(std::floor(static_cast<float>(pointsY) - points.y))};
}

// SDL copies the event into its queue, so the caller's may be a local one. Only a negative result
// is an error; zero means that an event filter dropped the event, and that passes silently.
void ViewerDriver::Push(SDL_Event& event) const {
    if (SDL_PushEvent(&event) < 0)
        throw std::runtime_error(std::string("SDL refused an event: ") + SDL_GetError());
}

void ViewerDriver::Queue(InputEvent event) {
    // Reads m_Mouse, so the place has to be brought up to date before this is called.
    const auto button = [this](MouseButton which, bool pressed, int clicks) {
        SDL_Event sdl{};
        sdl.button = {.type = Uint32(pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP),
                      .windowID = WindowId(),
                      .button = SdlButton(which),
                      .state = Uint8(pressed ? SDL_PRESSED : SDL_RELEASED),
                      .clicks = Uint8(clicks),
                      .x = m_Mouse.first,
                      .y = m_Mouse.second};
        Push(sdl);
    };
    std::visit(
        [&](auto& e) {
            using E = std::decay_t<decltype(e)>;
            SDL_Event sdl{};
            if constexpr (std::is_same_v<E, MouseMoveEvent>) {
                const auto [x, y] = ToWindow(e.position);
                sdl.motion = {.type = SDL_MOUSEMOTION, .windowID = WindowId(), .x = x, .y = y};
                // The relative motion is measured from the place of the last move or button event,
                // so m_Mouse may change only after these two lines.
                sdl.motion.xrel = x - m_Mouse.first;
                sdl.motion.yrel = y - m_Mouse.second;
                // SDL reports the held buttons as a bit mask with each motion, and a program can
                // tell a drag from a plain move by it.
                for (const MouseButton held : m_HeldButtons)
                    sdl.motion.state |= SDL_BUTTON(SdlButton(held));
                m_Mouse = {x, y};
                Push(sdl);
            } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
                // A click may come at a new place without a move before it. The place is stored
                // all the same, so the next motion is measured from here.
                m_Mouse = ToWindow(e.position);
                if (e.pressed)
                    m_HeldButtons.insert(e.button);
                else
                    m_HeldButtons.erase(e.button);
                button(e.button, e.pressed, e.clickCount);
            } else if constexpr (std::is_same_v<E, MouseLeaveEvent>) {
                sdl.window = {.type = SDL_WINDOWEVENT, .windowID = WindowId(), .event = SDL_WINDOWEVENT_LEAVE};
                Push(sdl);
            } else if constexpr (std::is_same_v<E, WheelEvent>) {
                // The whole notches are rounded and the exact ones go along beside them: 0.4 of a
                // notch gives y = 0 and preciseY = 0.4.
                sdl.wheel = {.type = SDL_MOUSEWHEEL,
                             .windowID = WindowId(),
                             .x = static_cast<Sint32>(std::lround(e.notches.x)),
                             .y = static_cast<Sint32>(std::lround(e.notches.y)),
                             .direction = SDL_MOUSEWHEEL_NORMAL,
                             .preciseX = e.notches.x,
                             .preciseY = e.notches.y,
                             .mouseX = m_Mouse.first,
                             .mouseY = m_Mouse.second};
                Push(sdl);
            } else if constexpr (std::is_same_v<E, KeyEvent>) {
                sdl.key = {.type = Uint32(e.pressed ? SDL_KEYDOWN : SDL_KEYUP),
                           .windowID = WindowId(),
                           .state = Uint8(e.pressed ? SDL_PRESSED : SDL_RELEASED),
                           .repeat = Uint8(e.repeat ? 1 : 0)};
                sdl.key.keysym.scancode = ScancodeOf(e.key);
                // The key symbol follows from the scancode through SDL's current keyboard layout,
                // as for a real key press.
                sdl.key.keysym.sym = SDL_GetKeyFromScancode(sdl.key.keysym.scancode);
                // The event tells only that a modifier is down, not on which side, so the left one
                // stands for both: shift with control gives KMOD_LSHIFT | KMOD_LCTRL.
                sdl.key.keysym.mod = Uint16((e.modifiers.shift ? KMOD_LSHIFT : 0) |
                                            (e.modifiers.control ? KMOD_LCTRL : 0) | (e.modifiers.alt ? KMOD_LALT : 0));
                Push(sdl);
            } else if constexpr (std::is_same_v<E, TextEvent>) {
                // Long text becomes several events in order, and the program joins them by
                // handling one after another. Empty text sends none.
                for (const std::string_view piece : InPieces(e.text)) {
                    sdl.text = {.type = SDL_TEXTINPUT, .windowID = WindowId()};
                    CopyText(piece, sdl.text.text);
                    Push(sdl);
                }
            } else if constexpr (std::is_same_v<E, CompositionEvent>) {
                // With extended text asked for, SDL sends what does not fit a short event in one of its own, whose
                // text the program frees.
                if (e.text.size() >= SDL_TEXTEDITINGEVENT_TEXT_SIZE) {
                    sdl.editExt = {.type = SDL_TEXTEDITING_EXT,
                                   .windowID = WindowId(),
                                   .text = SDL_strdup(e.text.c_str()),
                                   .start = e.cursor,
                                   .length = 0};
                } else {
                    sdl.edit = {.type = SDL_TEXTEDITING, .windowID = WindowId(), .start = e.cursor, .length = 0};
                    CopyText(e.text, sdl.edit.text);
                }
                Push(sdl);
            } else if constexpr (std::is_same_v<E, TouchEvent>) {
                int pixelsX = 0, pixelsY = 0;
                SDL_GL_GetDrawableSize(&Window(), &pixelsX, &pixelsY);
                // A canceled touch ends as a lifted finger does. Phases other than these three
                // count as motion.
                const Uint32 type = e.phase == TouchPhase::Began ? SDL_FINGERDOWN
                                    : e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled
                                        ? SDL_FINGERUP
                                        : SDL_FINGERMOTION;
                // SDL gives finger places as fractions of the window from the top left. In a
                // drawable 720 pixels high, a touch 180 pixels from the bottom has y = 1 - 0.25 =
                // 0.75.
                sdl.tfinger = {.type = type,
                               .touchId = 1,
                               .fingerId = e.id,
                               .x = e.position.x / static_cast<float>(std::max(pixelsX, 1)),
                               .y = 1.0f - e.position.y / static_cast<float>(std::max(pixelsY, 1)),
                               .pressure = 1.0f,
                               .windowID = WindowId()};
                Push(sdl);
            } else if constexpr (std::is_same_v<E, FocusEvent>) {
                sdl.window = {.type = SDL_WINDOWEVENT,
                              .windowID = WindowId(),
                              .event = Uint8(e.focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST)};
                Push(sdl);
            } else {
                // Controllers and other devices that have no window events of their own.
                WidgetDriver::Queue(std::move(e));
            }
        },
        event);
}

} // namespace Quarn
