#include "annotations/markers/Annotations3DUIController.h"
#include "annotations/markers/AnnotationsIndicatorController.h"
#include "app/state/AnnotationsUtils.h"
#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/controls/Button.h"
#include "support/viewer/ViewerSession.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace Quarn {
namespace {

using State = Annotations3DUIController::State;

/// A cloud project with one topic of ada's standing on a box 4 m east of the origin, on the side of the screen away
/// from the list, and a second box at the origin to place new topics on.
class AnnotationMarkers : public testing::Test {
protected:
    void SetUp() override { Open({}); }

    void Open(ViewerSessionOptions options) {
        session.services.AddProject({.id = "tower", .name = "Tower", .host = HostKind::Cloud})
            .PutBox("structure", "wall")
            .PutBox("structure", "slab", Vec3(4, 0, 0))
            .Publish();
        topic =
            session.services.annotations.Seed({.serverId = std::string(AnnotationsUtils::k_CloudServerId),
                                               .projectId = "tower",
                                               .authorId = "ada",
                                               .created = DateTime::FromCivil({2024, 1, 1}),
                                               .worldPosition = {4, 0, 0},
                                               .cameraPosition = {0, 1, -10},
                                               .comments = {{"ada", "Door swing", DateTime::FromCivil({2024, 1, 1})}}});
        session.Start(options);
        // Clicks, rays and the camera need no pictures.
        session.GetEngine().SetDrawing(false);
        session.OpenProject("Tower", 2);
        ASSERT_TRUE(session.StepUntil([&] { return !session.Store().annotationData().comments.IsMissing(); }));
        markers = session.GetScene().FindObject("AnnotationsRoot")->Get<Annotations3DUIController>();
        ASSERT_EQ(markers->CurrentState(), State::Disabled);
        session.User().Click("Annotations");
        ASSERT_TRUE(session.StepUntil([&] { return markers->Markers().size() == 1; }));
        session.Step(5);
    }

    Vec2 OnScreen(Vec3 world) { return Vec2(Camera().WorldToScreen(world)); }
    Quarn::Camera& Camera() { return *session.GetViewer().GetStage().camera; }
    /// Half way up the topic's badge.
    Vec2 Marker() {
        const auto& marker = markers->Markers().begin()->second;
        return OnScreen((marker->Owner().Position() + marker->GetTopMiddleVertexWorldPosition()) / 2.0f);
    }
    Vec2 Wall() { return OnScreen(Vec3(0)); }
    const AnnotationUIData& Tool() { return session.Store().externalToolStateData().annotationUIData; }

    ViewerSession session;
    std::int64_t topic = 0;
    Handle<Annotations3DUIController> markers;
};

TEST_F(AnnotationMarkers, AMouseDoubleClickOnAMarkerSelectsItsTopicAndGoesToItsView) {
    ASSERT_EQ(markers->CurrentState(), State::Default);
    const Vec3 start = Camera().Owner().Position();
    // Well after the click that opened the list, which a press on the model would otherwise complete to a double tap.
    session.User().Wait(1.0);

    session.User().DoubleClick(Marker());
    session.Step(2);

    EXPECT_EQ(Tool().selectedTopic, topic);
    EXPECT_EQ(Tool().gotoViewTopic(), topic);
    EXPECT_EQ(markers->CurrentState(), State::TopicSelected);
    // The camera flies to the stored view.
    const auto& marker = markers->Markers().begin()->second;
    const Vec3 view = markers->Owner().PointToWorld(marker->ComputeCameraPositionAndRotation().position);
    EXPECT_TRUE(session.StepUntil([&] { return glm::distance(Camera().Owner().Position(), view) < 0.05f; },
                                  std::chrono::seconds(20)))
        << "from " << glm::distance(start, view) << " m away, the camera stayed "
        << glm::distance(Camera().Owner().Position(), view) << " m away";
}

// A frame that comes late brings every click since the last one at once; they are still as far apart as the user
// made them, and two clicks 0.6 s apart are two single clicks, on a marker as on a row of the list.
TEST_F(AnnotationMarkers, TwoClicksThatOneSlowFrameBringsTogetherAreNoDoubleClick) {
    const std::vector<std::pair<const char*, std::function<Vec2()>>> targets = {
        {"the marker", [&] { return Marker(); }},
        {"the list's row", [&] { return session.User().CenterOf("Topic Row"); }},
    };
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        session.User().Wait(1.0);
        const Vec2 place = target();
        session.User().InOneFrame([&] {
            session.User().Click(place);
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            session.User().Click(place);
        });
        session.Step(2);

        // The first selected the topic, the second, a single click, let it go again.
        EXPECT_EQ(Tool().selectedTopic, std::nullopt);
        EXPECT_EQ(Tool().gotoViewTopic(), std::nullopt);
    }
}

// The transitions of the five states, as a mouse user meets them.
TEST_F(AnnotationMarkers, ClicksMoveTheToolThroughItsStates) {
    // A click on the model places a new topic there; a click beside it gives it up. The pauses keep two clicks from
    // making a double click.
    session.User().Wait(1.0);
    session.User().Click(Wall());
    session.Step(2);
    EXPECT_EQ(markers->CurrentState(), State::TopicInCreation);
    session.User().Wait(1.0);
    session.User().Click(Wall() - Vec2(0, 20));
    session.Step(2);
    EXPECT_EQ(markers->CurrentState(), State::Default);

    // A click on the marker selects its topic, and a single click on it again, after a pause, lets it go.
    session.User().Wait(1.0);
    session.User().Click(Marker());
    session.Step(2);
    ASSERT_EQ(Tool().selectedTopic, topic);
    EXPECT_EQ(markers->CurrentState(), State::TopicSelected);
    session.User().Wait(1.0);
    session.User().Click(Marker());
    session.Step(2);
    EXPECT_FALSE(Tool().selectedTopic);
    EXPECT_FALSE(Tool().gotoViewTopic());
    EXPECT_EQ(markers->CurrentState(), State::Default);

    // Another click on the marker selects it again, and closing the list turns the tool off.
    session.User().Wait(1.0);
    session.User().Click(Marker());
    session.Step(2);
    EXPECT_EQ(markers->CurrentState(), State::TopicSelected);
    session.User().Click("Annotations");
    session.Step(2);
    EXPECT_EQ(markers->CurrentState(), State::Disabled);
}

TEST_F(AnnotationMarkers, AMouseDoubleClickOnAListRowGoesToItsTopicsView) {
    session.User().DoubleClick(session.User().CenterOf("Topic Row"));
    session.Step(2);

    EXPECT_EQ(Tool().selectedTopic, topic);
    EXPECT_EQ(Tool().gotoViewTopic(), topic);
}

// The table-top placement of AR takes the tool away, and gives it back off; either way the list closes. (It sends
// these very actions: the placement itself needs a device with AR.)
TEST_F(AnnotationMarkers, TheListClosesWhenTheToolIsTakenAway) {
    for (const auto state : {AnnotationUIData::ToolState::NotAvailable, AnnotationUIData::ToolState::Off}) {
        SCOPED_TRACE(static_cast<int>(state));
        if (!session.User().IsShown("Topic Row")) {
            session.User().Click("Annotations");
            session.User().Wait(0.5);
        }
        ASSERT_TRUE(session.User().IsShown("Topic Row"));
        AnnotationUIData data = Tool();
        data.toolState = state;
        Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
        // The list fades out.
        session.User().Wait(0.5);

        EXPECT_NE(session.Store().stateData().activeDialog, DialogType::AnnotationTool);
        EXPECT_FALSE(session.User().IsShown("Topic Row"));
        EXPECT_FALSE(session.User().Get<Button>("Annotations").IsOn());
        EXPECT_EQ(markers->CurrentState(), State::Disabled);
        if (state == AnnotationUIData::ToolState::NotAvailable) {
            data.toolState = AnnotationUIData::ToolState::Off;
            Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
            session.Step(2);
        }
    }
}

/// On a phone held sideways, a marker high on the screen leaves no room for the panel above it.
class AnnotationMarkersOnAShortScreen : public AnnotationMarkers {
protected:
    void SetUp() override { Open({.size = {844, 390}}); }
};

TEST_F(AnnotationMarkersOnAShortScreen, ThePanelLeavesTheMarkerFreeForTheSecondClick) {
    session.User().Wait(1.0);
    session.User().Click(Marker());
    session.Step(2);
    ASSERT_EQ(Tool().selectedTopic, topic);

    EXPECT_FALSE(session.User().Find("Topic Panel").ScreenRect().Contains(Marker()));
    session.User().Click(Marker());
    session.Step(2);
    EXPECT_EQ(Tool().gotoViewTopic(), topic);
}

} // namespace
} // namespace Quarn
