/*
 * Writes a sample building of 300 instances to a temporary folder, serves it as a project through
 * the local services and streams it through a `ViewerMorvanePipeline` into the scene. The fixture
 * prepares the folder and the connection. The test then opens the project, runs frames until as
 * many objects are built as listed, and compares the result with the facts returned when the
 * building was written.
 */
#include "local_services/projects/ProjectListing.h"
#include "sample_building/SampleBuilding.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "support/base/TempFolder.h"
#include "support/engine/PixelTest.h"
#include "support/services/TestServices.h"
#include "support/streaming/StreamingRig.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::IsEmpty;

/// A whole building, served as a folder by the local services, through the shipped graph into the renderer.
class ServedModel : public PixelTest {
protected:
    // Runs after the members are initialised, so the building is already on disk when the folder
    // is searched. `at(0)` throws if no project is found.
    ServedModel() {
        services.projects.Add(FindProjects(folder.Path()).at(0));
        services.Connect(platform);
    }

    /// The number of triangles and the bounds of what was built, drawn or not.
    std::pair<std::size_t, Bounds> Measure() const {
        std::size_t triangles = 0;
        // Stays unset until the first mesh, so that a default box is never merged into the
        // measured bounds.
        std::optional<Bounds> bounds;
        for (const MeshVisual* visual : rig.objectRoot.FindAllInChildren<MeshVisual>(Inactive::Include)) {
            triangles += visual->GetMesh()->TriangleCount();
            const Bounds placed = visual->GetMesh()->GetBounds().Transformed(visual->Owner().LocalToWorld());
            // The cast makes both branches void, as the conditional operator requires.
            bounds ? bounds->Include(placed) : void(bounds = placed);
        }
        return {triangles, bounds.value_or(Bounds{})};
    }

    TempFolder folder;
    const SampleBuildingFacts facts = WriteSampleBuilding(folder.Path(), {.instances = 300});
    TestServices services;
    StreamingRig rig{scene};
};

TEST_F(ServedModel, ArrivesWholeAndIsDrawn) {
    ProjectServer server(platform);
    MorvanePipelineFactory factory(server);
    std::vector<std::string> popUps;
    auto& host = scene.Create("Host").Add<ViewerMorvanePipeline>(
        &rig.pipeline, server, factory,
        [&](const std::string& title, const std::string& text) { popUps.push_back(title + ": " + text); });
    IVec2 progress{0};
    const Subscription counting =
        host.TryGetNode<StreamIndicatorNode>()->settings.sceneObjectStreamEvent.Subscribe([&](int built, int listed) {
            progress = {built, listed};
        });
    const Vec3 center = facts.bounds.Center();
    // The view direction is the exact opposite of the offset from the center, so the camera looks
    // straight at the pixel tested below.
    rig.camera.Owner().SetPose(center + Vec3(-40, 40, -60), LookRotation(Vec3(40, -40, 60)));
    rig.camera.backdrop = Backdrop::Color;

    host.SetUser(services.User());
    host.OpenProject(std::make_shared<RuntimeProject>(services.ListedProject("linden-court")));
    // Before the first event both numbers are 0 and would already be equal, hence the check for a
    // listed count above zero.
    ASSERT_TRUE(rig.RunUntil([&] { return progress.y > 0 && progress.x == progress.y; }));

    EXPECT_EQ(progress.y, facts.instances);
    EXPECT_EQ(rig.Built().size(), static_cast<std::size_t>(facts.instances));
    const auto [triangles, bounds] = Measure();
    EXPECT_EQ(triangles, facts.triangles);
    EXPECT_EQ(bounds, facts.bounds);
    EXPECT_THAT(rig.streamingErrors, IsEmpty());
    EXPECT_THAT(popUps, IsEmpty());
    EXPECT_FALSE(HasColor(PixelAt(center), k_Black));

    host.CloseProject();
    rig.Step();
    EXPECT_THAT(rig.Built(), IsEmpty());
}

} // namespace
} // namespace Quarn
