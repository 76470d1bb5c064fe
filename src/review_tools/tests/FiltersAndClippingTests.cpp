#include "app/state/tests/StoreFixture.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/TextField.h"
#include "review_tools/bim/BimUIController.h"
#include "review_tools/clipping/ClippingToolUIController.h"
#include "review_tools/filters/FiltersUIController.h"
#include "streaming/nodes/metadata/FilterLayers.h"
#include "streaming/picking/SpatialSelector.h"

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
        Handle<TextField> search;
        Handle<Button> cancel;
        Ui::Column({Ui::Choice("Groups", {"No Category"}).Bind(groups),
                    Ui::SearchField("Search", "Search", {Ui::IconButton("Cancel", "close").Bind(cancel)}).Bind(search),
                    Ui::Caption("No data").Bind(noData), Ui::ScrollList("List").Height(300).Bind(list),
                    Ui::Row({Ui::TextButton("X", "X").Bind(planes[0]), Ui::TextButton("Y", "Y").Bind(planes[1]),
                             Ui::TextButton("Z", "Z").Bind(planes[2])})})
            .Build(canvas);
        filters = &scene.Create("Filters").Add<FiltersUIController>(*list->Find("Content"), *groups, *noData, *search,
                                                                    cancel.Get());
        clipping = &scene.Create("Clipping").Add<ClippingToolUIController>(planes, false);
        SignIn();
        Open("P1");
        EXPECT_TRUE(WaitForProject("P1"));
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 2 && filters->RowKeys().size() == 2; }));
    }

    std::vector<Handle<Button>> planes = std::vector<Handle<Button>>(3);
    FiltersUIController* filters = nullptr;
    ClippingToolUIController* clipping = nullptr;
};

TEST_F(FiltersTest, ListsTheFirstGroupsValuesAndHighlightsOrHidesThem) {
    EXPECT_EQ(store->stateData().filterGroup, "Category");
    EXPECT_THAT(filters->RowKeys(), testing::ElementsAre("Doors", "Walls"));

    const Layer others = FilterLayers::Others(scene);
    user.Click("List/Content/Filter Row");
    Step(2);
    EXPECT_EQ(store->projectStateData().highlightFilter, (HighlightFilterInfo{"Category", "Doors"}));
    EXPECT_EQ(rig.Instance("wall").GetLayer(), others);
    EXPECT_NE(rig.Instance("door").GetLayer(), others);
    // A second choice of the same value ends the highlight.
    user.Click("List/Content/Filter Row");
    Step(2);
    EXPECT_EQ(store->projectStateData().highlightFilter, HighlightFilterInfo{});

    user.Click("List/Content/Filter Row/Visible");
    Step(2);
    EXPECT_FALSE(rig.Instance("door").IsActive());
    user.Click("List/Content/Filter Row/Visible");
    Step(2);
    EXPECT_TRUE(rig.Instance("door").IsActive());
}

TEST_F(FiltersTest, WallsStreamedAfterTheyWereHiddenArriveHiddenAndUnpickable) {
    Dispatcher::Dispatch(ActionTypes::SetSync, true);
    ASSERT_EQ(filters->RowKeys()[1], "Walls");
    Dispatcher::Dispatch(ActionTypes::SetVisibleFilter, FilterItemInfo{"Category", "Walls", false, false});
    Step(2);
    ASSERT_FALSE(rig.Instance("wall").IsActive());

    const TestModels::Box late{"late wall", {4, 0, 0}, Vec3(1), "Walls"};
    p1.Put("S", late.Instance(), late.BoundingBox());
    p1.Publish();
    ASSERT_TRUE(StepUntil([this] { return rig.Built().size() == 3; }));
    Step(2);
    EXPECT_FALSE(rig.Instance("late wall").IsActive());
    EXPECT_TRUE(rig.Instance("door").IsActive());
    const auto picker = std::make_shared<SpatialSelector>();
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, picker);
    std::vector<PickResult> hits;
    picker->Pick(Ray{{4.5f, 0.5f, -5}, {0, 0, 1}}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(FiltersTest, SearchesOnceTypingPausesIgnoringCaseAndTheCancelButtonEmptiesIt) {
    std::vector<std::string> searches;
    Subscription heard = UIStateManager::projectStateChanged.Subscribe([&](const UIProjectStateData& project) {
        if (!project.filterSearchString.empty() && (searches.empty() || searches.back() != project.filterSearchString))
            searches.push_back(project.filterSearchString);
    });
    user.TypeInto("Search", "d");
    user.TypeInto("Search", "DOO");
    EXPECT_FALSE(store->stateData().navigationState.moveEnabled);
    EXPECT_TRUE(StepUntil([this] { return store->projectStateData().filterSearchString == "DOO"; }));
    // The store hears only of the last text, a pause after it.
    EXPECT_THAT(searches, testing::ElementsAre("DOO"));
    EXPECT_THAT(filters->ShownRowKeys(), testing::ElementsAre("Doors"));
    EXPECT_THAT(filters->RowKeys(), testing::ElementsAre("Doors", "Walls"));

    user.Click("Cancel");
    EXPECT_TRUE(StepUntil([this] { return store->projectStateData().filterSearchString.empty(); }));
    EXPECT_THAT(filters->ShownRowKeys(), testing::ElementsAre("Doors", "Walls"));
}

TEST_F(FiltersTest, AFieldThatLosesTheFocusDuringAnActionGivesMovementBackAfterIt) {
    user.Click("Search");
    Step();
    ASSERT_FALSE(store->stateData().navigationState.moveEnabled);
    // As a dialog that closes while the store applies the action that closed it.
    Subscription blur = UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        if (state.activeDialog == DialogType::Filters)
            scene.System<WidgetSystem>().Select(nullptr);
    });
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::Filters);
    Step();
    EXPECT_TRUE(store->stateData().navigationState.moveEnabled);
}

TEST_F(FiltersTest, TheClippingPickerRecordsThePlaneAndShowsIt) {
    user.Click("Y");
    Step();
    EXPECT_EQ(store->stateData().toolState.clippingTool, ClippingTool::AddYPlane);
    EXPECT_FALSE(planes[0]->IsOn());
    EXPECT_TRUE(planes[1]->IsOn());
    EXPECT_FALSE(planes[2]->IsOn());
}

/// The BIM panel on the same project: each box has one visible parameter, "Category", in the group "Identity".
class BimPanelTest : public FiltersTest {
protected:
    BimPanelTest() {
        Handle<Widget> list;
        Handle<DropDown> groups;
        Handle<Label> noSelection;
        Handle<TextField> search;
        Ui::Column({Ui::Choice("BIM Groups", {"All Information"}).Bind(groups),
                    Ui::SearchField("BIM Search").Bind(search), Ui::Caption("Select an object").Bind(noSelection),
                    Ui::ScrollList("BIM List").Bind(list)})
            .Build(canvas);
        bim = &scene.Create("BIM").Add<BimUIController>(*store, *list->Find("Content"), *groups, *noSelection, *search);
        store->ForceSendSessionStateChangedEvent();
    }

    void Select(const char* instance) {
        ObjectSelectionInfo selection{.selectedObjects = {Handle<SceneObject>(rig.Instance(instance))},
                                      .userId = "ada"};
        Dispatcher::Dispatch(ActionTypes::SelectObjects, selection);
        Step();
    }

    BimUIController* bim = nullptr;
};

TEST_F(BimPanelTest, ANewSelectionShowsAllItsRowsWhateverGroupWasChosenBefore) {
    Select("wall");
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Walls"));

    // A group that the next object lacks stays chosen in the store until the panel resets it.
    Dispatcher::Dispatch(ActionTypes::SetBimGroup, std::string("Dimensions"));
    Step();
    EXPECT_TRUE(bim->ShownRows().empty());
    Select("door");
    store->ForceSendStateChangedEvent();
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Doors"));
    Step(2);
    EXPECT_EQ(store->stateData().bimGroup, BimUIController::k_AllInfoOption);
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Doors"));

    Dispatcher::Dispatch(ActionTypes::SelectObjects, ObjectSelectionInfo{.userId = "ada"});
    Step();
    EXPECT_TRUE(bim->ShownRows().empty());
}

TEST_F(BimPanelTest, ToggledSyncRightAfterANewSelectionKeepsAllItsRows) {
    Select("wall");
    Dispatcher::Dispatch(ActionTypes::SetBimGroup, std::string("Dimensions"));
    Step();
    // The store announces the old group with the sync change before the panel has reset it.
    Dispatcher::Dispatch(
        ActionTypes::SelectObjects,
        ObjectSelectionInfo{.selectedObjects = {Handle<SceneObject>(rig.Instance("door"))}, .userId = "ada"});
    Dispatcher::Dispatch(ActionTypes::SetSync, true);
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Doors"));
    Step(3);
    Dispatcher::Dispatch(ActionTypes::SetSync, false);
    Step();
    EXPECT_EQ(store->stateData().bimGroup, BimUIController::k_AllInfoOption);
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Doors"));
}

TEST_F(BimPanelTest, SearchesNamesAndValuesOfTheShownRows) {
    Select("wall");
    user.TypeInto("BIM Search", "walls");
    EXPECT_TRUE(StepUntil([this] { return store->projectStateData().bimSearchString == "walls"; }));
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Walls"));
    user.TypeInto("BIM Search", "CATEG");
    EXPECT_TRUE(StepUntil([this] { return store->projectStateData().bimSearchString == "CATEG"; }));
    EXPECT_THAT(bim->ShownRows(), testing::ElementsAre("Category: Walls"));
    user.TypeInto("BIM Search", "door");
    EXPECT_TRUE(StepUntil([this] { return store->projectStateData().bimSearchString == "door"; }));
    EXPECT_TRUE(bim->ShownRows().empty());
}

} // namespace
} // namespace Quarn
