#include "app/state/tests/StoreFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectionOutlines.h"
#include "review_tools/selection/UISelectionControllerForward.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {
namespace {

/// Boxes A, B and C one behind the other in front of the camera, and D off to the side, streamed into the real store.
class SelectionTest : public StoreFixture {
protected:
    SelectionTest() {
        TestProject& row = services.AddProject({.id = "Row", .members = {"ada"}});
        row.Put("S", TestModels::CubeMesh("cube"));
        row.Put("S", TestModels::PlainMaterial("cube"));
        row.Put("S", TestModels::MeshObject("cube", "cube", "cube"));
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
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 4; }));
        // As the select button does.
        Dispatcher::Dispatch(ActionTypes::SetObjectPicker, std::make_shared<SpatialSelector>());
        rig.camera.Owner().SetPosition({0.5f, 0.5f, -5});
        rig.camera.Owner().SetRotation(k_NoRotation);
        UseSelectTool();
    }

    void UseSelectTool() {
        ToolState tools = store->stateData().toolState;
        tools.activeTool = ToolType::SelectTool;
        Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
        Step();
    }

    Vec2 ScreenPointOf(const Vec3& point) const { return Vec2(rig.camera.WorldToScreen(point)); }

    /// The name of the selected object's instance, or "".
    std::string Selected() const {
        const SceneObject* object = store->projectStateData().objectSelectionInfo.CurrentSelectedObject();
        const auto& datas = selection->SelectedDatas();
        if (!object || datas.empty() || !datas.back().selectedObject)
            return "";
        return datas.back().selectedObject->Name();
    }

    void TapAt(Vec2 point) {
        selection->Tap(point);
        Step();
    }

    UISelectionControllerForward* selection = nullptr;
    SelectionOutlines& outlines = scene.System<SelectionOutlines>();
};

TEST_F(SelectionTest, StepsBackThroughWhatLiesUnderTheSamePoint) {
    const Vec2 point = ScreenPointOf({0.5f, 0.5f, 0});
    std::vector<std::string> picked;
    for (int tap = 0; tap < 4; ++tap) {
        TapAt(point + Vec2(tap == 3 ? 10 : 0, 0));
        picked.push_back(Selected());
    }
    EXPECT_THAT(picked, testing::ElementsAre(rig.Instance("A").Name(), rig.Instance("B").Name(),
                                             rig.Instance("C").Name(), rig.Instance("A").Name()));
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
    MeasureToolStateData measure;
    measure.toolState = true;
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, measure);
    Step();
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    EXPECT_TRUE(store->projectStateData().objectSelectionInfo.selectedObjects.IsMissing());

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
    rig.Instance("A").DestroyNow();
    Step();
    EXPECT_EQ(store->projectStateData().objectSelectionInfo.CurrentSelectedObject(), nullptr);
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
    EXPECT_FALSE(store->projectStateData().objectSelectionInfo.selectedObjects.IsMissing());
}

TEST_F(SelectionTest, ClearsASelectionThatAHighlightDimsOneFrameLater) {
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    ASSERT_EQ(Selected(), rig.Instance("A").Name());
    Dispatcher::Dispatch(ActionTypes::SetHighlightFilter, HighlightFilterInfo{"Category", "Doors"});
    Step(3);
    EXPECT_EQ(Selected(), "");
    // The dimmed wall in front is passed over: the door behind it is picked.
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}) + Vec2(50, 0));
    TapAt(ScreenPointOf({0.5f, 0.5f, 0}));
    EXPECT_EQ(Selected(), rig.Instance("B").Name());
}

} // namespace
} // namespace Quarn
