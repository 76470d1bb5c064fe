/*
 * Feeds hand-made SDL events to TranslateSdlEvent and checks the kind, place and key that come
 * out, on a window with two pixels to each point.
 */
#include "engine/input/SdlInput.h"
#include "support/base/Near.h"

#include <SDL_events.h>

#include <tuple>

namespace Quarn {
namespace {

const WindowExtent k_DenseWindow{.points = {400, 300}, .pixels = {800, 600}};

template <typename Expected>
Expected Translated(const SDL_Event& event) {
    // Throws, and so fails the test, when the event means nothing or is of another kind.
    return std::get<Expected>(TranslateSdlEvent(event, k_DenseWindow).value());
}

TEST(SdlInput, GivesPixelsFromTheBottomLeft) {
    // The place works out as (100 + 0.5) * 2 = 201 across and 600 - (75 + 0.5) * 2 = 449 up.
    const auto move =
        Translated<MouseMoveEvent>({.motion = {.type = SDL_MOUSEMOTION, .x = 100, .y = 75, .xrel = 1, .yrel = 2}});
    // The middle of the point the mouse is in, which is two pixels wide here.
    EXPECT_TRUE(Near(move.position, {201, 449}));
    EXPECT_TRUE(Near(move.delta, {2, -4}));

    const auto press = Translated<MouseButtonEvent>(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_MIDDLE, .x = 100, .y = 75}});
    EXPECT_EQ(press.button, MouseButton::Middle);
    EXPECT_EQ(press.position, move.position);

    // SDL gives fingers as fractions of the window: 0.25 * 800 = 200 and 600 - 0.25 * 600 = 450.
    SDL_Event finger{.tfinger = {.type = SDL_FINGERUP, .fingerId = 9, .x = 0.25f, .y = 0.25f, .windowID = 1}};
    EXPECT_EQ(Translated<TouchEvent>(finger).phase, TouchPhase::Ended);
    EXPECT_TRUE(Near(Translated<TouchEvent>(finger).position, {200, 450}));
    finger.tfinger.windowID = 0;
    EXPECT_FALSE(TranslateSdlEvent(finger, k_DenseWindow));
}

TEST(SdlInput, TheMouseOnTheTopOrBottomRowIsOnThatRow) {
    // A control whose edges fall on whole points holds the rows it is drawn on, and no others.
    const Rect topRow{{0, 598}, {800, 600}};
    const Rect bottomRow{{0, 0}, {800, 2}};
    // Row 0 becomes 600 - 0.5 * 2 = 599 and row 299 becomes 1. Without the half point, row 0 would
    // land on 600, the very edge.
    for (const auto& [y, row, other] : {std::tuple(0, topRow, bottomRow), std::tuple(299, bottomRow, topRow)}) {
        const auto press = Translated<MouseButtonEvent>(
            {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 0, .y = y}});
        EXPECT_TRUE(row.Contains(press.position)) << y;
        EXPECT_FALSE(other.Contains(press.position)) << y;
    }
}

TEST(SdlInput, TellsAKeysMeaningFromItsPlace) {
    const auto press = [](SDL_Keysym symbol) {
        return Translated<KeyEvent>({.key = {.type = SDL_KEYDOWN, .keysym = symbol}});
    };
    const KeyEvent french = press({.scancode = SDL_SCANCODE_Q, .sym = SDLK_a, .mod = KMOD_RCTRL});
    EXPECT_EQ(french.key, Key::A);
    EXPECT_EQ(french.place, Key::Q);
    EXPECT_EQ(french.modifiers, KeyModifiers{.control = true});

    // The symbol here is a Cyrillic letter, which has no key of its own, so the place decides.
    EXPECT_EQ(press({.scancode = SDL_SCANCODE_C, .sym = U'с'}).key, Key::C);
    EXPECT_EQ(press({.scancode = SDL_SCANCODE_KP_ENTER, .sym = SDLK_KP_ENTER}).key, Key::Enter);
}

} // namespace
} // namespace Quarn
