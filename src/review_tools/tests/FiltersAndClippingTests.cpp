/*
 * Drives the filters list, the clipping picker and the BIM panel through user clicks and
 * dispatched actions, then checks the store, the scene objects and the shown rows. FiltersTest
 * starts the app, builds its widgets and opens the project; BimPanelTest adds its panel on top of
 * that finished setup. Checks follow a Step, which lets the app run before the results are read.
 */
#include "app/state/tests/StoreFixture.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "review_tools/bim/BimUIController.h"
#include "review_tools/clipping/ClippingToolUIController.h"
#include "review_tools/filters/FiltersUIController.h"
#include "streaming/nodes/metadata/FilterLayers.h"

namespace Quarn {
namespace {

/// The wall and the door of P1, with the filters list and the clipping picker built into the test's canvas.
class FiltersTest : public StoreFixture {
protected:
    FiltersTest() {
        Launch();
        Handle<Widget> list;
        Handle<DropDown> groups;
        Handle<Label> noData;
        // The handles are bound as this tree is built, so the two controllers below have to be
        // created after it.
        Ui::Column({Ui::Choice("Groups", {"No Category"}).Bind(groups), Ui::Caption("No data").Bind(noData),
                    Ui::ScrollList("List").Height(300).Bind(list),
                    Ui::Row({Ui::TextButton("X", "X").Bind(planes[0]), Ui::TextButton("Y", "Y").Bind(planes[1]),
                             Ui::TextButton("Z", "Z").Bind(planes[2])})})
            .Build(canvas);
        filters = &scene.Create("Filters").Add<FiltersUIController>(*list->Find("Content"), *groups, *noData);
        clipping = &scene.Create("Clipping").Add<ClippingToolUIController>(planes, false);
        SignIn();
        Open("P1");
        EXPECT_TRUE(WaitForProject("P1"));
        // Waits for both objects and both filter rows, because the tests click rows and read
        // instances straight away.
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 2 && filters->RowKeys().size() == 2; }));
    }

    // Sized before the constructor body runs, since planes[0] to planes[2] are bound there by
    // index.
    std::vector<Handle<Button>> planes = std::vector<Handle<Button>>(3);
    FiltersUIController* filters = nullptr;
    ClippingToolUIController* clipping = nullptr;
};

// Follows one row through both of its uses: choosing it highlights its value, and its Visible
// button hides the matching object.
TEST_F(FiltersTest, ListsTheFirstGroupsValuesAndHighlightsOrHidesThem) {
    EXPECT_EQ(store->stateData().filterGroup, "Category");
    // The order matters below: the clicks on "Filter Row" are expected to act on the first row,
    // Doors.
    EXPECT_THAT(filters->RowKeys(), testing::ElementsAre("Doors", "Walls"));

    const Layer others = FilterLayers::Others(scene);
    user.Click("List/Content/Filter Row");
    Step(2);
    EXPECT_EQ(store->projectStateData().highlightFilter, (HighlightFilterInfo{"Category", "Doors"}));
    // A highlight moves the objects that do not match to the other layer, so the wall goes there
    // and the door does not.
    EXPECT_EQ(rig.Instance("wall").GetLayer(), others);
    EXPECT_NE(rig.Instance("door").GetLayer(), others);
    // A second choice of the same value ends the highlight.
    user.Click("List/Content/Filter Row");
    Step(2);
    // Equality with a default value shows that both the group and the value were cleared.
    EXPECT_EQ(store->projectStateData().highlightFilter, HighlightFilterInfo{});

    user.Click("List/Content/Filter Row/Visible");
    Step(2);
    // Hiding makes the instance inactive, unlike the highlight, which changes layers.
    EXPECT_FALSE(rig.Instance("door").IsActive());
    user.Click("List/Content/Filter Row/Visible");
    Step(2);
    EXPECT_TRUE(rig.Instance("door").IsActive());
}

TEST_F(FiltersTest, TheClippingPickerRecordsThePlaneAndShowsIt) {
    user.Click("Y");
    Step();
    EXPECT_EQ(store->stateData().toolState.clippingTool, ClippingTool::AddYPlane);
    // The other two buttons are checked as well, so that a picker that leaves several planes on
    // would fail.
    EXPECT_FALSE(planes[0]->IsOn());
    EXPECT_TRUE(planes[1]->IsOn());
    EXPECT_FALSE(planes[2]->IsOn());
}

/// The BIM panel on the same project: each box has one visible parameter, "Category", in the group "Identity".
class BimPanelTest : public FiltersTest {
protected:
    // The base constructor has already opened the project, so the session state is sent once more
    // after the panel exists.
    BimPanelTest() {
        Handle<Widget> list;
        Handle<DropDown> groups;
        Handle<Label> noSelection;
        Ui::Column({Ui::Choice("BIM Groups", {"All Information"}).Bind(groups),
                    Ui::Caption("Select an object").Bind(noSelection), Ui::ScrollList("BIM List").Bind(list)})
            .Build(canvas);
        bim = &scene.Create("BIM").Add<BimUIController>(*store, *list->Find("Content"), *groups, *noSelection);
        store->ForceSendSessionStateChangedEvent();
    }

    // Selects a single instance through the store, as the user "ada", and steps once so that the
    // panel can react.
    void Select(const char* instance) {
        ObjectSelectionInfo selection{.selectedObjects = {Handle<SceneObject>(rig.Instance(instance))},
                                      .userId = "ada"};
        Dispatcher::Dispatch(ActionTypes::SelectObjects, selection);
        Step();
    }

    BimUIController* bim = nullptr;
};

// Checks that a group chosen for one object does not hide the rows of the next.
TEST_F(BimPanelTest, ANewSelectionShowsAllItsRowsWhateverGroupWasChosenBefore) {
    Select("wall");
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Walls"));

    // A group that the next object lacks stays chosen in the store until the panel resets it.
    Dispatcher::Dispatch(ActionTypes::SetBimGroup, std::string("Dimensions"));
    Step();
    // The wall has no parameter in "Dimensions", so the chosen group leaves the list empty.
    EXPECT_TRUE(bim->ShownRows().empty());
    Select("door");
    // Sends the state once more straight after the selection, to check that the panel does not
    // filter by the old group when it hears of it again.
    store->ForceSendStateChangedEvent();
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Doors"));
    Step(2);
    // The old group must also be gone from the store after the steps, not merely ignored by the
    // list.
    EXPECT_EQ(store->stateData().bimGroup, BimUIController::k_AllInfoOption);
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Doors"));

    // A selection without objects empties the list.
    Dispatcher::Dispatch(ActionTypes::SelectObjects, ObjectSelectionInfo{.userId = "ada"});
    Step();
    EXPECT_TRUE(bim->ShownRows().empty());
}

} // namespace
} // namespace Quarn
