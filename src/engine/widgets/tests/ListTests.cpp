/*
 * Drives a scrolling list and a drop-down as a user would, then checks offsets, clicks and
 * announced values. The fixtures record clicks and changes in order, so one comparison at the end
 * also reveals any that should not have happened.
 */
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/ScrollView.h"
#include "support/engine/WidgetTest.h"

namespace Quarn {
namespace {

using namespace Ui;

class WidgetScrolling : public WidgetTest {
protected:
    void SetUp() override {
        // A hundred rows of 44 make 4400, of which 440 show, so the offset can reach 3960, which
        // is 90 rows.
        Show(ScrollList("List").Size(300, 440).Bind(list));
        for (int i = 0; i < 100; ++i)
            MenuItem(std::to_string(i), "Row").OnClick([this, i] { clicked.push_back(i); }).Build(list->Content());
        user.Step();
    }

    Handle<ScrollView> list;
    std::vector<int> clicked;
};

TEST_F(WidgetScrolling, ADragFromARowScrollsAndCoastsWithoutClicking) {
    user.Drag("5", {0, 160});
    const float released = list->Offset();
    EXPECT_GE(released, 160);
    user.Wait(0.1);
    EXPECT_GT(list->Offset(), released + 30);

    // Pressing a coasting list stops it. That press must not count as a click on the row beneath,
    // which the empty `clicked` confirms.
    user.Click(user.CenterOf("List"));
    const float caught = list->Offset();
    user.Wait(0.2);
    EXPECT_EQ(list->Offset(), caught);
    EXPECT_TRUE(clicked.empty());

    user.Click("70");
    EXPECT_EQ(clicked, std::vector{70});
}

TEST_F(WidgetScrolling, WheelAndBarStayWithinTheContent) {
    user.Hover("List");
    user.Wheel(-2);
    user.Wait(0.5);
    // Two notches move 96 each. Five the other way would pass the start, so the offset stops at
    // exactly 0.
    EXPECT_NEAR(list->Offset(), 192, 0.01);
    user.Wheel(5);
    user.Wait(0.5);
    EXPECT_EQ(list->Offset(), 0);

    // Pulls far beyond the end of the bar; the last row must then rest on the list's lower edge.
    user.Drag("Scroll bar", {0, -500});
    EXPECT_EQ(list->Offset(), 90 * 44);
    EXPECT_NEAR(user.Find("99").ScreenRect().min.y, user.Find("List").ScreenRect().min.y, 0.01);

    list->SetEnabled(false);
    // Downward, since the list is at its end and could only scroll back.
    user.Drag("95", {0, -100});
    EXPECT_EQ(list->Offset(), 90 * 44);

    list->Content().Owner().DestroyChildrenNow();
    user.Step();
    EXPECT_EQ(list->Offset(), 0);
    EXPECT_FALSE(user.IsShown("Scroll bar"));
}

class WidgetDropDown : public WidgetTest {
protected:
    void SetUp() override {
        // The window clips, is just 50 high and sits at the bottom of the screen, so the options
        // have to escape it to be seen.
        window = Show(Area("Window", {Choice("Group", {"Walls", "Doors", "Roofs"}).Width(200).Bind(choice)})
                          .Size(200, 50)
                          .At(Anchor::BottomRight)
                          .Clip()
                          .With<Canvas>());
        root.Keep(choice->valueChanged.Subscribe([this](int value) { changes.push_back(value); }));
    }

    Handle<Widget> window;
    Handle<DropDown> choice;
    std::vector<int> changes;
};

TEST_F(WidgetDropDown, AnnouncesOnlyRealChanges) {
    user.Choose("Group", "Doors");
    EXPECT_EQ(user.TextOf("Group"), "Doors");
    user.Choose("Group", "Doors");
    choice->SetValueSilently(0);
    choice->SetValue(-1);
    choice->SetValue(0);
    choice->SetValue(99);
    // Choosing "Doors" twice counts once, the silent change not at all, and 99 is held to the last
    // index, 2.
    EXPECT_EQ(changes, (std::vector{1, -1, 0, 2}));
}

TEST_F(WidgetDropDown, ALongListStaysOnScreenAndFollowsTheKeys) {
    for (int i = 0; i < 50; ++i)
        choice->AddOption("Level " + std::to_string(i));
    user.Choose("Group", "Level 48");

    user.Click("Group");
    const Rect list = user.Find("Options").ScreenRect();
    // The intersection equals the list only if all of it is on the screen.
    EXPECT_EQ(list.Intersection({Vec2(0), widgets.ScreenSize()}), list);
    EXPECT_TRUE(list.Contains(user.CenterOf("Level 48")));
    user.PressKey(Key::DownArrow);
    // The open list takes the key for itself, so the input devices do not see it pressed.
    EXPECT_FALSE(scene.System<Input>().Devices().Find("Keyboard/DownArrow")->IsPressed());
    for (const Key key : {Key::DownArrow, Key::Enter})
        user.HitKey(key);
    // "Level 49" is the last option, so Down must stop there and not wrap around to the first.
    EXPECT_EQ(choice->Text(), "Level 49");
}

TEST_F(WidgetDropDown, TheListClosesWithoutAChoice) {
    const std::vector<std::function<void()>> ways{[&] {
                                                      user.Click({10, 700});
                                                  },
                                                  [&] { user.HitKey(Key::Escape); },
                                                  [&] { window->parts.canvas->SetEnabled(false); }};
    // Disabling the canvas has to come last, because the window stays disabled and could not be
    // opened again.
    for (const auto& close : ways) {
        user.Click("Group");
        ASSERT_TRUE(user.IsShown("Options"));
        close();
        user.Step();
        EXPECT_FALSE(user.IsShown("Options"));
    }
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace Quarn
