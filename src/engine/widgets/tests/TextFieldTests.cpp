/*
 * Drives a text field and a text area through simulated keys, clicks and SDL events, then checks
 * their text, selection, focus and signals. The fixture shows both in one window with a fresh
 * in-memory clipboard and clicks the field, so a test begins with the keyboard there. Steps within
 * a test build on one another: the caret, selection and clipboard carry over from one line to the
 * next.
 */
#include "engine/input/SdlInput.h"
#include "engine/widgets/controls/TextField.h"
#include "platform/DeviceServices.h"
#include "support/engine/WidgetTest.h"

#include <SDL_events.h>

#include <cmath>

namespace Quarn {
namespace {

using namespace Ui;

// Keeps copied text inside the test, so what the desktop's clipboard holds cannot change a result.
class MemoryClipboard final : public IClipboard {
public:
    std::string Text() const override { return m_Text; }
    bool SetText(const std::string& text) override {
        m_Text = text;
        return true;
    }

private:
    std::string m_Text;
};

class WidgetTextField : public WidgetTest {
protected:
    // Bind fills the handles that the tests read. The fixed width of 200 is what makes the long
    // text in the notes wrap.
    void SetUp() override {
        widgets.SetClipboard(std::make_shared<MemoryClipboard>());
        window = Show(
            Column({Field("Name").Bind(field), TextArea("Notes", "", 1, 3).Bind(notes)}).Width(200).With<Canvas>());
        user.Click("Name");
    }

    // Shift must be down around the whole chord, since it turns a caret move into a selection.
    void Select(Key modifier, Key key) {
        user.PressKey(Key::LeftShift);
        user.Chord(modifier, key);
        user.ReleaseKey(Key::LeftShift);
    }

    Handle<Widget> window;
    Handle<TextField> field;
    Handle<TextField> notes;
};

TEST_F(WidgetTextField, EditsByCharacterAndWordInAnyScript) {
    user.Type("Ελένη cafe\u0301 東京");
    // Backspace takes 京, the word jump lands before 東, and the left arrow steps over the blank.
    // The next Backspace removes the e together with its combining accent, which leaves "caf".
    user.HitKey(Key::Backspace);
    user.Chord(Key::LeftControl, Key::LeftArrow);
    user.HitKey(Key::LeftArrow);
    user.HitKey(Key::Backspace);
    EXPECT_EQ(field->Text(), "Ελένη caf 東");

    user.HitKey(Key::Home);
    Select(Key::LeftControl, Key::RightArrow);
    EXPECT_EQ(field->SelectedText(), "Ελένη");
    user.Chord(Key::LeftControl, Key::X);
    // The cut leaves the blank that followed the word, so Delete removes it before the paste at
    // the end.
    user.HitKey(Key::Delete);
    user.HitKey(Key::End);
    user.Chord(Key::LeftControl, Key::V);
    EXPECT_EQ(field->Text(), "caf 東Ελένη");
}

TEST_F(WidgetTextField, ThePointerPlacesTheCaretAndSelects) {
    user.Type("north east wing");
    const Rect text = user.Find("Name/Text").ScreenRect();
    const Vec2 start(text.min.x, text.Center().y);
    user.DoubleClick(start + Vec2(50, 0));
    EXPECT_EQ(field->SelectedText(), "east");
    // The drag ends far to the right of the text, and the selection simply stops at the last
    // letter.
    user.Drag(start, start + Vec2(400, 0));
    EXPECT_EQ(field->SelectedText(), "north east wing");
    // The click also drops the selection; otherwise ">" would replace the whole text.
    user.Click(start);
    user.Type(">");
    EXPECT_EQ(field->Text(), ">north east wing");
}

TEST_F(WidgetTextField, PastedTextIsCleanedAndCutToTheLimit) {
    field->SetLimit(5);
    // The literal is split because the hex escape would take the e as one more digit. The carriage
    // return is dropped, the line feed becomes a blank and the stray byte a replacement mark. The
    // accented e counts once, so a, blank, mark, é and z fill the limit of five and XYZ is cut.
    ASSERT_TRUE(widgets.Clipboard()->SetText("a\r\n\xFF"
                                             "e\u0301zXYZ"));
    user.Chord(Key::LeftControl, Key::V);
    user.Type("!");
    EXPECT_EQ(field->Text(), "a \uFFFDe\u0301z");
    EXPECT_EQ(field->Length(), 5U);

    field->SetReadOnly(true);
    user.HitKey(Key::Backspace);
    EXPECT_EQ(field->Length(), 5U);
}

TEST_F(WidgetTextField, OnlyCommittedTextAndLoudWritesAreAnnounced) {
    std::vector<std::string> heard;
    const Subscription changes = field->textChanged.Subscribe([&](const std::string& text) { heard.push_back(text); });
    // Submitted text gets a "!" so that one list shows the order of both signals.
    const Subscription submits =
        field->submitted.Subscribe([&](const std::string& text) { heard.push_back(text + "!"); });

    field->SetTextSilently("a");
    user.Send(CompositionEvent{"とう", 2});
    // With a composition open, Backspace and Enter neither change the committed "a" nor submit it,
    // so "a東" is the first text heard.
    user.HitKey(Key::Backspace);
    user.HitKey(Key::Enter);
    user.Type("東");
    field->SetText("b");
    user.HitKey(Key::Enter);
    EXPECT_EQ(heard, (std::vector<std::string>{"a東", "b", "b!"}));
    EXPECT_FALSE(field->HasFocus());
}

TEST_F(WidgetTextField, SeveralLinesGrowUpToTheirLimit) {
    user.HitKey(Key::Tab);
    const float oneLine = notes->GetWidget().Size().y;
    user.Type("one");
    user.HitKey(Key::Enter);
    user.Type("two");
    EXPECT_EQ(notes->GetWidget().Size().y, oneLine + 20);

    // The caret moves to the end of the first line, so the long text goes in before the line feed
    // and "two" stays last.
    user.HitKey(Key::UpArrow);
    user.HitKey(Key::End);
    user.Type(" and then enough words to wrap over several more lines of the field");
    // Three lines are the most the area shows: one line plus two more of 20, however far the text
    // wraps.
    EXPECT_EQ(notes->GetWidget().Size().y, oneLine + 40);
    EXPECT_TRUE(notes->Text().ends_with("field\ntwo"));
}

TEST_F(WidgetTextField, HoldsTheKeyboardUntilTheFrameAfterItsWindowCloses) {
    Input& input = scene.System<Input>();
    user.PressKey(Key::W);
    EXPECT_FALSE(input.Devices().Find("Keyboard/W")->IsPressed());
    int losses = 0;
    const Subscription lost = field->deselected.Subscribe([&] { ++losses; });

    window->parts.canvas->SetEnabled(false);
    // Focus asked for in the frame that hides the canvas is still kept; the loss is announced
    // once, by the next step.
    field->Focus();
    EXPECT_EQ(losses, 0);
    user.Step();
    EXPECT_EQ(losses, 1);
    user.PressKey(Key::S);
    EXPECT_TRUE(input.Devices().Find("Keyboard/S")->IsPressed());

    window->parts.canvas->SetEnabled(true);
    user.Step();
    EXPECT_TRUE(field->HasFocus());
}

TEST_F(WidgetTextField, TakesTheClickOnItsTopRowAndNotTheOneBelowIt) {
    // As the window reports them: the mouse in whole pixels from the top, text once the field holds the keyboard.
    constexpr int k_Height = 720;
    const auto send = [&](const SDL_Event& event) {
        user.Send(TranslateSdlEvent(event, {.points = {1280, k_Height}, .pixels = {1280, k_Height}}).value());
    };
    const auto click = [&](int x, int y) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            send({.button = {.type = type, .button = SDL_BUTTON_LEFT, .clicks = 1, .x = x, .y = y}});
    };
    const auto type = [&](const char* text) {
        SDL_Event typed{.text = {.type = SDL_TEXTINPUT}};
        // SDL's event holds its text in a fixed array, so longer text would be cut to fit and
        // still end in a zero.
        std::snprintf(typed.text.text, sizeof typed.text.text, "%s", text);
        send(typed);
    };
    // Its edges fall between rows of pixels, as those of a panel kept on the screen do.
    const Rect rect = field->GetWidget().ScreenRect();
    ASSERT_EQ(rect.max.y, std::round(rect.max.y));
    ASSERT_EQ(rect.min.y, std::round(rect.min.y));
    const int x = static_cast<int>(rect.Center().x);
    // SDL counts rows downwards while the rectangle's y points up. With max.y 700 and min.y 676,
    // row 20 covers heights 699 to 700, just inside the field, and row 44 covers 675 to 676, just
    // below it.
    const int topRow = k_Height - static_cast<int>(rect.max.y);
    const int rowBelow = k_Height - static_cast<int>(rect.min.y);

    // Focus goes to the notes first, so only the click on the top row can bring it back.
    user.Click("Notes");
    click(x, topRow);
    ASSERT_TRUE(field->HasFocus());
    type("Glazing");
    EXPECT_EQ(field->Text(), "Glazing");

    click(x, rowBelow);
    EXPECT_FALSE(field->HasFocus());
    type("!");
    EXPECT_EQ(field->Text(), "Glazing");
}

} // namespace
} // namespace Quarn
