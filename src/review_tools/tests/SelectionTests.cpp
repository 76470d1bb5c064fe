/*
 * Sends taps to the selection controller and reads the outcome back from three places: the store's
 * selection, the controller's own list of picked data, and the outline entries that the scene
 * draws. The fixture streams a small project into the store, installs the picker, places the
 * camera and activates the select tool, in that order, before a test taps. Tests change state by
 * dispatching actions or by publishing a changed project, then step frames before they look,
 * because the results are read from what those frames leave behind.
 */
#include "app/state/interfaces/CollaborationInterfaces.h"
#include "app/state/tests/StoreFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectionOutlines.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/TextField.h"
#include "review_tools/bim/BimUIController.h"
#include "review_tools/selection/UISelectionControllerForward.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {
namespace {

/// Boxes A, B and C one behind the other in front of the camera, and D off to the side, streamed into the real store.
class SelectionTest : public StoreFixture {
protected:
    SelectionTest() {
        // Keeps a pointer to the project as well as the local reference, so that a test can remove
        // instances and publish again later.
        TestProject& row = *(project = &services.AddProject({.id = "Row", .members = {"ada"}}));
        row.Put("S", TestModels::CubeMesh("cube"));
        row.Put("S", TestModels::PlainMaterial("cube"));
        row.Put("S", TestModels::MeshObject("cube", "cube", "cube"));
        // A, B and C are unit boxes at z 0, 2 and 4, so a ray along z through x 0.5, y 0.5 enters
        // all three. D spans x 3 to 4 and is alone under x 3.5.
        for (const TestModels::Box& box :
             {TestModels::Box{"A", {0, 0, 0}, Vec3(1), "Walls"}, TestModels::Box{"B", {0, 0, 2}, Vec3(1), "Doors"},
              TestModels::Box{"C", {0, 0, 4}, Vec3(1), "Walls"}, TestModels::Box{"D", {3, 0, 0}, Vec3(1), "Doors"}})
            row.Put("S", box.Instance(), box.BoundingBox());
        row.Publish();
        Launch();
        selection = &scene.Create("Selection").Add<UISelectionControllerForward>(*store);
        SignIn();
        Open("Row");
        EXPECT_TRUE(WaitForProject("Row"));
        // The tests look instances up by name and tap on them, so all four boxes have to be built
        // before the constructor ends.
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 4; }));
        // As the select button does.
        Dispatcher::Dispatch(ActionTypes::SetObjectPicker, std::make_shared<SpatialSelector>());
        // Stands on the common axis of A, B and C and looks along +z, so A at z 0 is the nearest.
        rig.camera.Owner().SetPosition({0.5f, 0.5f, -5});
        rig.camera.Owner().SetRotation(k_NoRotation);
        UseSelectTool();
    }

    // Copies the current tool state and changes one field, so the other tool settings survive the
    // dispatch.
    void UseSelectTool() {
        ToolState tools = store->stateData().toolState;
        tools.activeTool = ToolType::SelectTool;
        Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
        Step();
    }

    Vec2 ScreenPointOf(const Vec3& point) const { return Vec2(rig.camera.WorldToScreen(point)); }

    /// The name of the selected object's instance, or "".
    std::string Selected() const {
        // Asks for agreement of both sides: the store must have a current object and the
        // controller's last entry must still refer to one. If either is gone the answer is "",
        // which is why a destroyed or cleared selection reads the same as none. The name itself
        // comes from the controller's entry.
        const SceneObject* object = store->projectStateData().objectSelectionInfo.CurrentSelectedObject();
        const auto& datas = selection->SelectedDatas();
        if (!object || datas.empty() || !datas.back().selectedObject)
            return "";
        return datas.back().selectedObject->Name();
    }

    // Calls the controller directly, without going through pointer input, and then runs a frame so
    // that the checks see the result.
    void TapAt(Vec2 point) {
        selection->Tap(point);
        Step();
    }

    // Builds the panel's widgets on the canvas and hands them to a new controller. The handles are
    // filled through Bind, so they may be dereferenced only after Build.
    BimUIController& AddBimPanel() {
        Handle<Widget> list;
        Handle<DropDown> groups;
        Handle<Label> noSelection;
        Handle<TextField> search;
        Ui::Column({Ui::Choice("BIM Groups", {"All Information"}).Bind(groups),
                    Ui::SearchField("BIM Search").Bind(search), Ui::Caption("Select an object").Bind(noSelection),
                    Ui::ScrollList("BIM List").Bind(list)})
            .Build(canvas);
        BimUIController& bim =
            scene.Create("BIM").Add<BimUIController>(*store, *list->Find("Content"), *groups, *noSelection, *search);
        // The project was opened before this panel existed, so the session event is sent once more
        // now that the controller is there.
        store->ForceSendSessionStateChangedEvent();
        return bim;
    }

    /// Whether an outline of that colour draws a visual that still exists.
    bool Outlined(int colorId) const {
        // Counting entries would not do: an entry can outlast its object and then holds only dead
        // handles. At least one visual has to be alive.
        return std::ranges::any_of(outlines.Entries(), [colorId](const OutlineEntry& entry) {
            return entry.colorId == colorId &&
                   std::ranges::any_of(entry.visuals, [](const auto& v) { return bool(v); });
        });
    }

    TestProject* project = nullptr;
    UISelectionControllerForward* selection = nullptr;
    // Initialised before the constructor body runs, so it relies on the scene that the base
    // fixture has already set up.
    SelectionOutlines& outlines = scene.System<SelectionOutlines>();
};

TEST_F(SelectionTest, StepsBackThroughWhatLiesUnderTheSamePoint) {
    const Vec2 point = ScreenPointOf({0.5f, 0.5f, 0});
    std::vector<std::string> picked;
    for (int tap = 0; tap < 4; ++tap) {
        // The first three taps hit the very same point and give A, B and C. The fourth lands 10 to
        // the right, still over the boxes, and has to give A again.
        TapAt(point + Vec2(tap == 3 ? 10 : 0, 0));
        picked.push_back(Selected());
    }
    EXPECT_THAT(picked, testing::ElementsAre(rig.Instance("A").Name(), rig.Instance("B").Name(),
                                             rig.Instance("C").Name(), rig.Instance("A").Name()));
    // Three different objects were selected on the way, yet one entry is left: a new selection
    // replaces the outline of the one before.
    ASSERT_EQ(outlines.Entries().size(), 1);
    EXPECT_EQ(outlines.Entries()[0].colorId, 0);
    EXPECT_FALSE(outlines.Entries()[0].visuals.empty());

    // Just beyond the tolerance picks anew, on D; a tap on nothing clears the selection.
    TapAt(ScreenPointOf({3.5f, 0.5f, 0}));
    EXPECT_EQ(Selected(), rig.Instance("D").Name());
    TapAt(ScreenPointOf({-3, 0.5f, 0}));
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(store->projectStateData().objectSelectionInfo.selectedObjects.empty());
    EXPECT_TRUE(outlines.Entries().empty());
}

TEST_F(SelectionTest, SelectsNothingWithAnotherToolOrTheMeasureToolOn) {
    // The select tool is still active from the fixture, so the measure tool alone has to hold the
    // tap back here.
    MeasureToolStateData measure;
    measure.toolState = true;
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, measure);
    Step();
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    // Asks whether a selection was ever written, which tells an ignored tap from one that hit
    // nothing and cleared the list.
    EXPECT_TRUE(store->projectStateData().objectSelectionInfo.selectedObjects.IsMissing());

    // Turns the measure tool off first, so that in the second half the orbit tool is the sole
    // reason for ignoring the tap.
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
    ToolState tools = store->stateData().toolState;
    tools.activeTool = ToolType::OrbitTool;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    Step();
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    EXPECT_TRUE(store->projectStateData().objectSelectionInfo.selectedObjects.IsMissing());
}

TEST_F(SelectionTest, DropsTheOutlineOfAnObjectThatIsGoneAndEmptiesThemForAnotherProject) {
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    ASSERT_EQ(Selected(), rig.Instance("A").Name());
    // Destroys the object behind the store's back: no action announces it, so the selection must
    // notice through its handles.
    rig.Instance("A").DestroyNow();
    Step();
    EXPECT_EQ(store->projectStateData().objectSelectionInfo.CurrentSelectedObject(), nullptr);
    // The entry itself stays in the list, but every visual in it has to read as gone.
    ASSERT_EQ(outlines.Entries().size(), 1);
    for (const auto& visual : outlines.Entries()[0].visuals)
        EXPECT_FALSE(visual);

    Open("P1");
    EXPECT_TRUE(WaitForProject("P1"));
    EXPECT_TRUE(outlines.Entries().empty());
    // No list to step through after the close: the same point picks anew.
    EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 2; }));
    UseSelectTool();
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    // Shows that the tap wrote a selection in the new project, without saying which object it
    // holds.
    EXPECT_FALSE(store->projectStateData().objectSelectionInfo.selectedObjects.IsMissing());
}

TEST_F(SelectionTest, ClearsASelectionThatAHighlightDimsOneFrameLater) {
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    ASSERT_EQ(Selected(), rig.Instance("A").Name());
    Dispatcher::Dispatch(ActionTypes::SetHighlightFilter, HighlightFilterInfo{"Category", "Doors"});
    // The clearing comes a frame after the dimming, so a single step would be too early to look.
    Step(3);
    EXPECT_EQ(Selected(), "");
    // The dimmed wall in front is passed over: the door behind it is picked.
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}) + Vec2(50, 0));
    // The tap in between matters. Repeating the point that selected A could reach B simply by
    // stepping on from A, and the result would not show that the dimmed wall was skipped.
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    EXPECT_EQ(Selected(), rig.Instance("B").Name());
}

TEST_F(SelectionTest, APeersSelectionIsOutlinedInItsColourAndLeavesTheBimPanelAsItIs) {
    BimUIController& bim = AddBimPanel();
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    ASSERT_EQ(Selected(), rig.Instance("A").Name());
    const std::vector<std::string> rows = bim.ShownRows();
    ASSERT_THAT(rows, testing::ElementsAre("Category: Walls"));

    // As collaboration writes a peer who joined the room and picked D.
    ICollaborationStore& collaboration = *store;
    // A peer is described in two places joined by the matchmaker id "ben": the session's rooms
    // carry the name and colour index, while the users of the open room carry the selected object.
    // Each part is followed by its own event.
    collaboration.EditSession().rooms =
        std::vector{ProjectRoom{.project = store->projectStateData().activeProject,
                                .users = {UserIdentity{.matchmakerId = "ben", .colorIndex = 4, .fullName = "Ben"}}}};
    collaboration.ForceSendSessionStateChangedEvent();
    collaboration.EditRoom().users.push_back(
        NetworkUserData{.matchmakerId = "ben", .selectedObject = Handle<SceneObject>(rig.Instance("D"))});
    collaboration.ForceSendConnectionChangedEvent();
    Step();

    EXPECT_EQ(store->stateData().PaletteColor(4), Color::FromBytes(182, 152, 0));
    // Palette entry i is colour id i + 1; 0 is the local user's orange.
    EXPECT_TRUE(Outlined(5));
    EXPECT_TRUE(Outlined(0));
    // D is a door, so a panel that followed the peer's selection would no longer read "Category:
    // Walls".
    EXPECT_EQ(bim.ShownRows(), rows);

    // Removes Ben from the open room while the session's rooms still list him; that alone must
    // take his outline away.
    collaboration.EditRoom().users.clear();
    collaboration.ForceSendConnectionChangedEvent();
    Step();
    EXPECT_FALSE(Outlined(5));
    EXPECT_EQ(bim.ShownRows(), rows);
}

TEST_F(SelectionTest, AnObjectThatAManifestUpdateRemovesLosesItsOutline) {
    // B, the second object under the point, while A and C are still on the list of that point.
    Dispatcher::Dispatch(ActionTypes::SetSync, true);
    const Vec2 point = ScreenPointOf({0.5f, 0.5f, 0});
    TapAt(point);
    TapAt(point);
    ASSERT_EQ(Selected(), rig.Instance("B").Name());
    ASSERT_TRUE(Outlined(0));

    // Removing the key changes nothing in the scene until Publish; the built count then drops from
    // 4 to 3.
    project->Remove("S", PersistentKey::GetKey<SyncObjectInstance>("B"));
    project->Publish();
    ASSERT_TRUE(StepUntil([this] { return rig.Built().size() == 3; }));
    Step(2);
    EXPECT_FALSE(Outlined(0));
    EXPECT_EQ(store->projectStateData().objectSelectionInfo.CurrentSelectedObject(), nullptr);
    // The next tap on the point steps on to C, past the gap; one on D alone picks it, and D's removal clears it.
    TapAt(point);
    EXPECT_EQ(Selected(), rig.Instance("C").Name());
    EXPECT_TRUE(Outlined(0));
    TapAt(ScreenPointOf({3.5f, 0.5f, 0}));
    ASSERT_EQ(Selected(), rig.Instance("D").Name());
    project->Remove("S", PersistentKey::GetKey<SyncObjectInstance>("D"));
    project->Publish();
    ASSERT_TRUE(StepUntil([this] { return rig.Built().size() == 2; }));
    Step(2);
    EXPECT_FALSE(Outlined(0));
    TapAt(ScreenPointOf({3.5f, 0.5f, 0}));
    EXPECT_EQ(Selected(), "");
}

} // namespace
} // namespace Quarn
