#include "app/shell/layout/ShellLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Label.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// Counts the frames that the viewer draws: the renderer lays the interface over each of them.
class DrawnFrames {
public:
    using Clock = std::chrono::steady_clock;

    explicit DrawnFrames(ViewerSession& session)
        : m_Session(session),
          m_Overlay(session.GetScene().System<RenderHooks>().screenOverlay.Subscribe([this](const OverlayContext&) {
              ++m_Count;
              m_LastDrawn = Clock::now();
          })) {}

    /// Of the next frames.
    int In(int frames) {
        const int before = m_Count;
        m_Session.Step(frames);
        return m_Count - before;
    }
    /// Runs frames until none has been drawn for a while: input draws for a second after it, and the services go on
    /// answering for a moment after a project opens.
    [[nodiscard]] bool Settle() {
        return m_Session.StepUntil([this] { return Clock::now() - m_LastDrawn > std::chrono::milliseconds(1500); },
                                   std::chrono::seconds(30));
    }

private:
    ViewerSession& m_Session;
    int m_Count = 0;
    Clock::time_point m_LastDrawn = Clock::now();
    Subscription m_Overlay;
};

class StillViewer : public testing::Test {
protected:
    void SetUp() override {
        session.services.AddProject({.id = "tower", .name = "Tower", .host = HostKind::Cloud})
            .PutBox("structure", "wall")
            .PutBox("structure", "door", Vec3(2, 0, 0))
            .Publish();
        session.Start();
        session.OpenProject("Tower", 2);
    }

    ViewerSession session;
};

TEST_F(StillViewer, AStillViewerDrawsAgainOnlyWhenInputOrAChangeComes) {
    DrawnFrames drawn(session);
    ASSERT_TRUE(drawn.Settle()) << "A still model went on being drawn";
    EXPECT_EQ(drawn.In(120), 0);

    // The mouse moves over the window.
    session.User().MoveMouse({400, 300});
    EXPECT_EQ(drawn.In(5), 5);
    ASSERT_TRUE(drawn.Settle());

    // The camera moves, without input.
    SceneObject& camera = session.GetViewer().GetStage().camera->Owner();
    camera.SetPose(camera.Position() + Vec3(0, 0.5f, 0), camera.Rotation());
    EXPECT_GE(drawn.In(1), 1);
    ASSERT_TRUE(drawn.Settle());

    // A built object goes.
    MeshVisual* visual = session.GetViewer().GetStage().modelRoot->FindInChildren<MeshVisual>();
    ASSERT_NE(visual, nullptr);
    visual->Owner().SetActive(false);
    EXPECT_EQ(drawn.In(1), 1);
    ASSERT_TRUE(drawn.Settle());

    // A text of the interface changes.
    std::vector<Label*> labels = session.GetViewer().GetShell().Owner().FindAllInChildren<Label>();
    std::erase_if(labels, [](Label* label) { return !label->GetWidget().IsShown() || label->Text().empty(); });
    ASSERT_FALSE(labels.empty());
    labels.front()->SetText(labels.front()->Text() + " and more");
    EXPECT_EQ(drawn.In(1), 1);
    EXPECT_EQ(drawn.In(30), 0);
}

TEST(StillViewerScreens, TheProjectListOverTheWholeWindowLeavesTheSceneUndrawn) {
    ViewerSession session;
    session.services.AddProject({.id = "tower", .name = "Tower", .host = HostKind::Cloud})
        .PutBox("structure", "box")
        .Publish();
    session.Start();
    const Renderer& renderer = session.GetScene().System<Renderer>();
    const RenderSettings& settings = session.GetScene().System<RenderSettings>();

    session.User().Capture();
    EXPECT_TRUE(settings.isSceneCovered);
    EXPECT_EQ(renderer.Statistics().drawCalls, 0u);

    session.OpenProject("Tower");
    session.User().Capture();
    EXPECT_FALSE(settings.isSceneCovered);
    EXPECT_GT(renderer.Statistics().drawCalls, 0u);
}

} // namespace
} // namespace Quarn
