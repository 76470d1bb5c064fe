#pragma once

#include "annotations/AnnotationsManagerFactory.h"
#include "annotations/client/AnnotationClient.h"
#include "annotations/markers/AnnotationPose.h"
#include "annotations/markers/Annotations3DUIController.h"
#include "annotations/markers/AnnotationsIndicatorController.h"
#include "annotations/outline/AnnotationsOutlineGlobalSettings.h"
#include "annotations/ui/AnnotationListItemUIController.h"
#include "annotations/ui/AnnotationPanelUIController.h"
#include "annotations/ui/AnnotationUIController.h"
#include "app/shell/tests/ShellFixture.h"
#include "app/state/AnnotationsUtils.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/widgets/controls/DropDown.h"
#include "navigation/camera/FreeFlyCamera.h"

namespace Quarn {

/// The annotations dialog on the real shell and store, with the annotation service of the local services.
class AnnotationScreens : public ShellFixture {
protected:
    static constexpr const char* k_Project = "Tower-id";

    void Seed(const std::string& authorId, std::vector<SeedComment> comments, int stage = 0) {
        services.annotations.Seed({.serverId = std::string(AnnotationsUtils::k_CloudServerId),
                                   .projectId = k_Project,
                                   .authorId = authorId,
                                   .created = clock->UtcNow() - std::chrono::hours(2),
                                   .stage = stage,
                                   .comments = std::move(comments)});
    }

    void OpenCloudProject() {
        AddProject("Tower", HostKind::Cloud, std::chrono::hours(72));
        Launch();
        hooks += store->Hooks().annotations.Attach(factory ? *factory : annotations);
        list = AnnotationUIController::Build(shell, clock);
        panel = AnnotationPanelUIController::Build(shell, clock);
        FreeFlyCamera& flyer = rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
        markers = Annotations3DUIController::Build(rig.modelRoot, flyer, *panel);
        SignIn();
        ClickRow("Tower");
        ASSERT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled; }));
        ASSERT_TRUE(StepUntil([&] { return !store->annotationData().comments.IsMissing(); }));
        Step(5);
    }

    Widget* Button() const { return shell.FindButton(ButtonSlot::Annotations); }

    /// Opens the project, waits for its model and opens the annotation list.
    void OpenWithTheList() {
        OpenCloudProject();
        ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
        user.Click(Button()->ScreenRect().Center());
        Step(5);
    }

    /// Each row as "name | comment | replies".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const AnnotationListItemUIController* row : list->Rows())
            rows.push_back(row->UserText() + " | " + row->CommentText() + " | " + row->ReplyText());
        return rows;
    }

    /// Opens the dialog and the panel of the first listed topic.
    void OpenFirstTopic() {
        user.Click(Button()->ScreenRect().Center());
        Step(5);
        ASSERT_FALSE(list->Rows().empty());
        user.Click(list->Rows()[0]->GetWidget().ScreenRect().Center());
        Step(5);
        ASSERT_TRUE(panel->Owner().IsActive());
    }

    int Count(const std::string& call) const { return services.calls.Count(call); }

    /// Lets the feed's poll under way end and holds the next one, so that nothing the service does reaches the record.
    void HoldTheFeed() {
        services.calls.Hold("GET /api/servers/" + std::string(AnnotationsUtils::k_CloudServerId) + "/projects/" +
                            k_Project + "/notifications/lp");
        ASSERT_TRUE(StepUntil([&] { return services.calls.HeldCount() == 1; }));
    }

    /// Taps the first built object while the tool waits for a new topic, and sends its first comment.
    void WriteNewTopic(const std::string& text) {
        markers->OnModelTapped(Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position())));
        Step(2);
        user.TypeInto("Footer/Input", text);
        user.HitKey(Key::Enter);
    }

    /// The instructions put up on the status line, and "clear" for each clearing, in order.
    std::vector<std::string> Instructions() const {
        std::vector<std::string> lines;
        for (const Payload& payload : actions.payloads) {
            if (payload.ActionType == ActionTypes::ClearStatus)
                lines.push_back("clear");
            else if (payload.ActionType == ActionTypes::SetStatusWithType &&
                     payload.As<StatusMessageData>().type == StatusMessageType::Instruction)
                lines.push_back(payload.As<StatusMessageData>().text);
        }
        return lines;
    }

    /// The texts of the statuses of that type put up, in order.
    std::vector<std::string> StatusesOfType(StatusMessageType type) const {
        std::vector<std::string> texts;
        for (const Payload& payload : actions.payloads) {
            if (payload.ActionType == ActionTypes::SetStatusWithType && payload.As<StatusMessageData>().type == type)
                texts.push_back(payload.As<StatusMessageData>().text);
        }
        return texts;
    }

    /// One topic of ada's on the box, its view where the camera starts, opened with its marker standing.
    void OpenOwnTopicOnTheBox() {
        services.annotations.Seed({.serverId = std::string(AnnotationsUtils::k_CloudServerId),
                                   .projectId = k_Project,
                                   .authorId = "ada",
                                   .created = clock->UtcNow() - std::chrono::hours(2),
                                   .cameraPosition = {0, 1, -10},
                                   .comments = {{"ada", "Door swing", clock->UtcNow() - std::chrono::hours(1)}}});
        OpenCloudProject();
        ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
        OpenFirstTopic();
        ASSERT_TRUE(StepUntil([&] { return markers->Markers().size() == 1; }));
    }

    AnnotationsManagerFactory annotations{platform.http, DelayThrough(scene.MainThread())};
    /// Serves the project in place of `annotations` when set.
    IAnnotationsManagerFactory* factory = nullptr;
    Handle<AnnotationUIController> list;
    Handle<AnnotationPanelUIController> panel;
    Handle<Annotations3DUIController> markers;
};

} // namespace Quarn
