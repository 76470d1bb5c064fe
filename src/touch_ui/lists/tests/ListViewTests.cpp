#include "engine/widgets/Label.h"
#include "support/engine/WidgetTest.h"
#include "touch_ui/UIConfig.h"
#include "touch_ui/lists/ListView.h"

namespace Quarn {
namespace {

using namespace Ui;
using TouchFramework::Lists::ListView;
using TouchFramework::Lists::ListViewLinker;

constexpr float k_Row = 32.0f;

class Lists : public WidgetTest {
protected:
    ListView& Place(std::string name, std::vector<float> entries, Vec2 offset = {}) {
        const Element row = Area("Row", {Body().Align(TextAlign::Center).Fill()}).Size(120, k_Row).At(Anchor::Center);
        Widget& list =
            Area(name, {Area("Content").Fill()}).Size(120, 7 * k_Row).At(Anchor::Center, offset).Clip().Build(root);
        ListView& view = list.Owner().Add<ListView>(row);
        view.SetEntries(entries);
        user.Step();
        return view;
    }
    static std::vector<float> Years() {
        std::vector<float> years;
        for (int year = 2000; year < 2030; ++year)
            years.push_back(static_cast<float>(year));
        return years;
    }
    std::vector<std::string> Rows(std::string_view list) const {
        std::vector<std::string> texts;
        for (Label* label : root.Find(list)->Owner().FindAllInChildren<Label>())
            texts.push_back(label->Text());
        return texts;
    }
};

TEST_F(Lists, RowsAboveTheFirstEntryAreEmptyAndSmallValuesHaveTwoDecimals) {
    Place("Scale", {0.5f, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Rows("Scale"), (std::vector<std::string>{"", "", "", "0.50", "2", "3", "4"}));
    const Label& middle = *root.Find("Scale")->Owner().FindAllInChildren<Label>()[3];
    EXPECT_FLOAT_EQ(middle.Style().size, ListView::k_DefaultFontSize);
}

TEST_F(Lists, FewerEntriesThanRowsLeaveBlankRows) {
    ListView& list = Place("Short", {1, 2});
    EXPECT_EQ(Rows("Short"), (std::vector<std::string>{"", "", "", "1", "2", "", ""}));
    list.SetSelectedIndex(1, false);
    EXPECT_EQ(Rows("Short"), (std::vector<std::string>{"", "", "1", "2", "", "", ""}));
}

TEST_F(Lists, AFlickPastTheEndComesToRestOnTheLastEntryAndSaysSoOnce) {
    ListView& list = Place("Years", Years());
    std::vector<float> heard;
    const Subscription listening = list.selectedValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    const Vec2 center = user.CenterOf("Years");
    user.Swipe({{center - Vec2(0, 90), center + Vec2(0, 100)}}, 3);
    user.Wait(6.0);
    EXPECT_EQ(list.GetSelectedValue(), 2029.0f);
    EXPECT_EQ(heard, std::vector<float>{2029.0f});
    EXPECT_FLOAT_EQ(list.GetScrollPosition(), 29 * k_Row);
}

TEST_F(Lists, ASlowReleaseSettlesOnTheNearerEntry) {
    ListView& list = Place("Years", Years());
    const Vec2 center = user.CenterOf("Years");
    user.MoveMouse(center);
    user.PressMouse();
    for (float dy = 10; dy <= 2.6f * k_Row; dy += 8)
        user.MoveMouse(center + Vec2(0, dy));
    user.Wait(0.5);
    user.ReleaseMouse();
    user.Wait(2.0);
    EXPECT_EQ(list.GetSelectedValue(), 2003.0f);
}

TEST_F(Lists, SelectingSomethingThatIsNotThereFails) {
    ListView& list = Place("Years", Years());
    try {
        list.SetSelectedIndex(30, false);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Passed index is out of supported range [0, 29].");
    }
    EXPECT_THROW(list.SetSelectedValue(1999.0f, false), std::logic_error);
    list.SetSelectedValue(2010.0f, false);
    EXPECT_EQ(list.GetSelectedIndex(), 10);
    EXPECT_THROW(list.SetEntries({1, 2, 1}), std::invalid_argument);
}

TEST_F(Lists, ALinkedListFollowsAndUnlinkedItSettlesOnItsOwn) {
    ListView& active = Place("Hours", Years(), {-100, 0});
    ListView& passive = Place("Minutes", Years(), {100, 0});
    ListViewLinker& linker = scene.Create("Linker").Add<ListViewLinker>(active, passive);
    active.SetSelectedIndex(3, false);
    linker.SetLinked(true);
    EXPECT_EQ(passive.GetSelectedIndex(), 3);
    EXPECT_FALSE(passive.IsEnabled());
    EXPECT_EQ(root.Find("Minutes")->Owner().FindAllInChildren<Label>()[3]->GetColor(),
              UIConfig::propertyTextInactiveColor * 0.9f);

    active.SetScrollPosition(5.4f * k_Row);
    EXPECT_FLOAT_EQ(passive.GetScrollPosition(), 5.4f * k_Row);
    linker.SetLinked(false);
    user.Wait(2.0);
    EXPECT_TRUE(passive.IsEnabled());
    EXPECT_EQ(passive.GetSelectedIndex(), 5);
}

} // namespace
} // namespace Quarn
