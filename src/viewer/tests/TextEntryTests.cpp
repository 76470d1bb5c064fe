#include "engine/input/Input.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class TextEntry : public testing::Test {
protected:
    TextEntry() { session.Start(); }

    /// Where the field puts the caret, which is also where an input method shows its candidates.
    float CaretX() {
        session.Step(2);
        return session.GetScene().System<Input>().TextInputArea().value().min.x;
    }

    ViewerSession session;
};

TEST_F(TextEntry, AnInputMethodsLongCompositionIsShownWholeWithItsOwnCaret) {
    ViewerDriver& user = session.User();
    user.Click("Search");
    // Twelve characters are 36 bytes, more than a short editing event holds.
    const std::string composing = "東京都千代田区丸の内一丁";
    const float empty = CaretX();
    user.Send(CompositionEvent{composing, 0});
    EXPECT_EQ(CaretX(), empty);
    user.Send(CompositionEvent{composing, 1});
    const float character = CaretX() - empty;
    EXPECT_GT(character, 0);
    user.Send(CompositionEvent{composing, 12});
    EXPECT_NEAR(CaretX() - empty, 12 * character, character);

    user.Send(TextEvent{composing});
    EXPECT_EQ(user.TextOf("Search"), composing);
    EXPECT_NEAR(CaretX() - empty, 12 * character, character);
}

TEST_F(TextEntry, EveryEditCanBeUndoneAndRedone) {
    ViewerDriver& user = session.User();
    user.Click("Search");
    // Key by key, as a keyboard types.
    for (const char letter : std::string_view("north east"))
        user.Type(std::string(1, letter));
    user.Chord(Key::LeftControl, Key::A);
    user.Type("x");
    user.Chord(Key::RightControl, Key::Z);
    EXPECT_EQ(user.TextOf("Search"), "north east");
    // Typing goes back a word at a time, and erasing a run of characters at once.
    user.Chord(Key::LeftControl, Key::Z);
    EXPECT_EQ(user.TextOf("Search"), "north ");
    user.HitKey(Key::Backspace);
    user.HitKey(Key::Backspace);
    user.Chord(Key::LeftControl, Key::Z);
    EXPECT_EQ(user.TextOf("Search"), "north ");

    user.Chord(Key::LeftControl, Key::Y);
    EXPECT_EQ(user.TextOf("Search"), "nort");
    user.PressKey(Key::LeftShift);
    user.Chord(Key::LeftControl, Key::Z);
    user.ReleaseKey(Key::LeftShift);
    EXPECT_EQ(user.TextOf("Search"), "nort");
    user.Chord(Key::LeftControl, Key::Z);
    user.Chord(Key::LeftControl, Key::Z);
    user.PressKey(Key::LeftShift);
    user.Chord(Key::LeftControl, Key::Z);
    user.ReleaseKey(Key::LeftShift);
    EXPECT_EQ(user.TextOf("Search"), "north ");
}

TEST_F(TextEntry, ADoubleClickDragSelectsWordsAndTheSelectionPastesByTheMiddleButton) {
    ViewerDriver& user = session.User();
    const std::string& selection = session.platform.fake->selection;
    user.Click("Search");
    user.Type("north east wing");
    const Rect text = user.Find("Search/Text").ScreenRect();
    const float y = text.Center().y;
    // A double click on "east" selects it, and offers it as the selection for a middle click elsewhere.
    std::optional<Vec2> east;
    for (float x = text.min.x; x < text.max.x && !east; x += 4) {
        user.DoubleClick({x, y});
        if (selection == "east")
            east = Vec2(x, y);
    }
    ASSERT_TRUE(east) << "no double click selected \"east\"";

    const auto doubleClickDrag = [&](Vec2 to) {
        user.Click(*east);
        user.Send(MouseButtonEvent{.pressed = true, .position = *east, .clickCount = 2});
        for (int step = 1; step <= 4; ++step)
            user.MoveMouse(*east + (to - *east) * (static_cast<float>(step) / 4));
        user.Send(MouseButtonEvent{.pressed = false, .position = to, .clickCount = 2});
    };
    doubleClickDrag({text.max.x - 1, y});
    EXPECT_EQ(selection, "east wing");
    doubleClickDrag({text.min.x + 1, y});
    EXPECT_EQ(selection, "north east");

    user.Click({text.min.x + 1, y}, MouseButton::Middle);
    EXPECT_EQ(user.TextOf("Search"), "north eastnorth east wing");
}

} // namespace
} // namespace Quarn
