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

} // namespace
} // namespace Quarn
