/*
 * Builds small trees of widgets and compares their boxes on a 1280 by 720 screen, whose y runs
 * upward. Boxes are often read straight after a change, with no step between, so reading one has
 * to bring the layout up to date. Two tests count notifications or arrangements instead, to catch
 * needless work.
 */
#include "support/engine/WidgetTest.h"

namespace Quarn {
namespace {

using namespace Ui;

class WidgetLayout : public WidgetTest {
protected:
    /// Left, bottom, width and height on the screen, to a hundredth.
    std::array<float, 4> BoxOf(std::string_view path) const {
        // Rounding removes the noise of floating point, so that boxes can be compared exactly.
        const Rect rect = user.Find(path).ScreenRect();
        const Vec4 box = glm::round(Vec4(rect.min, rect.Size()) * 100.0f) / 100.0f;
        return {box.x, box.y, box.z, box.w};
    }
    using Box = std::array<float, 4>;
};

TEST_F(WidgetLayout, AnchorsFollowTheParentAndTheCanvasScale) {
    Show(Area("Frame", {Area("Corner").Size(40, 20).At(Anchor::TopRight, {-10, -5}),
                        Area("Bar").Height(30).Dock(Anchor::Bottom, {10, 0, 20, 5}), Area("Inside").Fill({1, 2, 3, 4})})
             .Fill());
    // 1280 - 10 - 40 = 1230 and 720 - 5 - 20 = 695. Insets go left, top, right, bottom, so the bar
    // is 1280 - 10 - 20 wide.
    EXPECT_EQ(BoxOf("Corner"), (Box{1230, 695, 40, 20}));
    EXPECT_EQ(BoxOf("Bar"), (Box{10, 5, 1250, 30}));
    EXPECT_EQ(BoxOf("Inside"), (Box{1, 4, 1276, 714}));
    EXPECT_EQ(user.Find("Inside").OffsetMin(), Vec2(1, 4));
    EXPECT_EQ(user.Find("Inside").OffsetMax(), Vec2(-3, -2));

    root.RootCanvas()->SetScale(2);
    EXPECT_EQ(BoxOf("Corner"), (Box{1180, 670, 80, 40}));
    EXPECT_EQ(BoxOf("Bar"), (Box{20, 10, 1220, 60}));
    // The object sits at the corner by which the widget is anchored: 1180 + 80 and 670 + 40.
    EXPECT_EQ(Vec2(user.Find("Corner").Owner().Position()), Vec2(1260, 710));
}

TEST_F(WidgetLayout, AWidgetMovedThroughItsObjectOrReparentedStaysWhereItWasPut) {
    Widget& left =
        Show(Area("Left", {Area("Pin").Size(10).At(Anchor::BottomLeft, {5, 5})}).Size(100).At(Anchor::BottomLeft));
    Widget& right = Show(Area("Right").Size(200).At(Anchor::TopRight));
    Widget& pin = user.Find("Pin");

    pin.Owner().SetPosition({30, 40, 0});
    left.SetSize({300, 300});
    EXPECT_EQ(pin.AnchoredPosition(), Vec2(30, 40));

    // With `true` the pin keeps its place on the screen; without it, as below, it keeps its
    // anchored position.
    pin.SetParent(right, true);
    EXPECT_EQ(BoxOf("Pin"), (Box{30, 40, 10, 10}));
    pin.SetAnchoredPosition({1, 2});
    pin.SetParent(left);
    EXPECT_EQ(BoxOf("Pin"), (Box{1, 2, 10, 10}));

    left.SetAngle(90);
    // A quarter turn takes (x, y) to (-y, x), so the corners (1, 2) and (11, 12) span x from -12
    // to -2 and y from 1 to 11.
    EXPECT_EQ(BoxOf("Pin"), (Box{-12, 1, 10, 10}));
    EXPECT_NEAR(left.Angle(), 90, 1e-3);
}

TEST_F(WidgetLayout, StacksShareSpareRoomAndCloseUpAroundHiddenChildren) {
    Show(Row({Area("Fixed").Size(50, 20), Area("One").Height(10).Grow(), Area("Two").Height(40).Grow(2),
              Area("Capped").Height(10).Grow().MaxWidth(20), Area("Badge").Size(8).At(Anchor::TopRight)})
             .Padding(10)
             .Gap(10)
             .Width(420)
             .At(Anchor::BottomLeft));
    EXPECT_EQ(BoxOf("Row"), (Box{0, 0, 420, 60}));
    EXPECT_EQ(BoxOf("Fixed"), (Box{10, 20, 50, 20}));
    // Padding, "Fixed" and three gaps leave 320 for four shares of 80. "Capped" stops at 20, and
    // the other 300 split into 100 and 200.
    EXPECT_EQ(BoxOf("One"), (Box{70, 25, 100, 10}));
    EXPECT_EQ(BoxOf("Two"), (Box{180, 10, 200, 40}));
    EXPECT_EQ(BoxOf("Capped"), (Box{390, 25, 20, 10}));
    EXPECT_EQ(BoxOf("Badge"), (Box{412, 52, 8, 8}));

    user.Find("Two").Owner().SetActive(false);
    user.Find("Capped").Owner().SetSiblingIndex(0);
    EXPECT_EQ(BoxOf("Row"), (Box{0, 0, 420, 40}));
    // 400 less 20, 50 and two gaps leaves 310.
    EXPECT_EQ(BoxOf("One"), (Box{100, 15, 310, 10}));
}

TEST_F(WidgetLayout, APanelGrowsWithWrappedTextButNotBeyondItsParent) {
    Handle<Label> text;
    Widget& panel = Show(
        Panel("Note", {ScrollList("List", {Paragraph("Short").Bind(text)}).Grow()}).Width(200).WithinParent(0, 100));
    int resizes = 0;
    panel.Keep(panel.resized.Subscribe([&] { ++resizes; }));
    const float oneLine = panel.Size().y;

    text->SetText("A remark that is far too long for one line of this panel");
    user.Step(3);
    // The text takes three lines of 20, and the panel announces its new height once.
    EXPECT_EQ(panel.Size().y, oneLine + 2 * 20);
    EXPECT_EQ(resizes, 1);

    text->SetText(std::string(100, '\n'));
    text->GetWidget().LayoutNow();
    // 101 lines would need 2020; the parent allows 720 - 100.
    EXPECT_EQ(panel.Size().y, 620);
}

/// Counts how often it is asked to work.
class CountingLayout final : public Layout {
public:
    void Arrange(const Rect&) override { ++arranged; }
    int arranged = 0;
};

TEST_F(WidgetLayout, OnlyWhatChangedIsLaidOutAgain) {
    Handle<Label> label;
    Handle<CountingLayout> sibling;
    Show(Column({Body("a").Bind(label), Area("Sibling").Height(30).With<CountingLayout>().Bind(sibling)}).Width(100));
    // Forgets the first layout, which had to arrange it.
    sibling->arranged = 0;

    label->SetText("two\nlines");
    user.Step(3);
    // The sibling moves down but keeps its size, so its own children need no work.
    EXPECT_EQ(sibling->arranged, 0);

    user.Find("Column").SetWidth(150);
    user.Step(3);
    EXPECT_EQ(sibling->arranged, 1);
}

} // namespace
} // namespace Quarn
