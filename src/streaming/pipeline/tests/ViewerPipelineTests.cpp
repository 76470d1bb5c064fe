/*
 * Runs the shipped graph under a `ViewerMorvanePipeline` host against a small published project:
 * boxes A, B and C, which share one mesh, one material and one texture. Tests that need a loaded
 * project call `Open`, which returns once three instances are shown; later changes go through
 * `Put` and `PublishAndWaitForNotice`. Results are read from the rig, from the nodes' events and
 * from the captured log.
 */
#include "engine/render/MeshVisual.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/nodes/limiter/StreamInstanceLimiterNode.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "support/base/LogCapture.h"
#include "support/platform/TestPlatform.h"
#include "support/services/TestServices.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace TestModels;
using testing::ElementsAre;
using testing::IsEmpty;

/// The shipped graph under its host, fed by the local services.
class ViewerPipeline : public testing::Test {
protected:
    ViewerPipeline() {
        SyncMaterial painted = PlainMaterial("cube");
        painted.AlbedoMap->TextureId = "paint";
        published.Put("S", PictureTexture("paint", Image(2, 2)));
        published.Put("S", painted);
        published.Put("S", CubeMesh("cube"));
        published.Put("S", MeshObject("cube", "cube", "cube"));
        for (const Box& box : {Box{"A"}, Box{"B", Vec3(2)}, Box{"C", {4, 0, 0}}})
            Put(box);
        published.Publish();
        project = std::make_shared<RuntimeProject>(services.ListedProject("P"));
    }

    // Called from the initialiser of `server`, so that the services are connected before the
    // server sees the platform. It needs `services` and `platform` to be declared above `server`.
    const Platform& ConnectedPlatform() {
        services.Connect(platform);
        return platform;
    }

    void Put(const Box& box) { published.Put("S", box.Instance(), box.BoundingBox()); }

    void Open() {
        host.SetUser(services.User());
        host.OpenProject(project);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(rig.RunUntil([&] { return rig.ShownNames().size() == 3; }));
    }

    /// Returns in the frame in which the notice arrives.
    void PublishAndWaitForNotice() {
        // Counted before publishing, so that notices from earlier updates cannot end the wait.
        const int notices = log.Count("Manifest updated");
        published.Publish();
        ASSERT_TRUE(rig.RunUntil([&] { return log.Count("Manifest updated") > notices; }));
    }

    std::vector<StreamState> ShownBoxes() const {
        return rig.GetNode<BoundingBoxControllerNode>().processor->ShownBoxes();
    }

    // Declared first, so that it exists before anything that may log and is destroyed after it.
    LogCapture log;
    TestServices services;
    TestProject& published = services.AddProject({.id = "P"});
    RuntimeProjectPtr project;
    TestPlatform platform;
    ProjectServer server{ConnectedPlatform()};
    MorvanePipelineFactory factory{server};
    std::vector<std::string> popUps;
    Scene scene;
    StreamingRig rig{scene};
    ViewerMorvanePipeline& host = scene.Create("Host").Add<ViewerMorvanePipeline>(
        &rig.pipeline, server, factory,
        [this](const std::string& title, const std::string& text) { popUps.push_back(title + ": " + text); });
};

TEST_F(ViewerPipeline, AProjectStreamsInAndReopensFromTheCache) {
    Bounds bounds;
    IVec2 progress{0};
    Subscriptions listeners;
    listeners += host.TryGetNode<BoundingBoxControllerNode>()->settings.onGlobalBoundsCalculated.Subscribe(
        [&](const Bounds& calculated) { bounds = calculated; });
    listeners +=
        host.TryGetNode<StreamIndicatorNode>()->settings.sceneObjectStreamEvent.Subscribe([&](int built, int listed) {
            progress = {built, listed};
        });
    Open();

    // One texture, one material, one mesh, one object and three instances: what the boxes share is
    // fetched once.
    EXPECT_EQ(services.ItemCallCount(), 7);
    // With unit edges, C at x = 4 extends the union to 5 along x, and B at 2 on each axis extends
    // it to 3 along y and z.
    EXPECT_EQ(bounds, (Bounds{Vec3(0), {5, 3, 3}}));
    EXPECT_EQ(progress, IVec2(3, 3));
    EXPECT_THAT(ShownBoxes(), IsEmpty());
    EXPECT_TRUE(factory.HasLocalData(*project));

    const std::size_t objectCount = scene.ObjectCount();
    host.CloseProject();
    // A second close finds no open project and must pass quietly; the check for warnings at the
    // end covers it.
    host.CloseProject();
    rig.Step();
    EXPECT_THAT(rig.Built(), IsEmpty());
    // Cleared so that the counts of the first opening cannot satisfy the check after the second.
    progress = {};
    Open();
    // Still the 7 calls of the first opening, so the second took its items from the cache.
    EXPECT_EQ(services.ItemCallCount(), 7);
    EXPECT_EQ(progress, IVec2(3, 3));
    // An equal count shows that closing left no objects behind.
    EXPECT_EQ(scene.ObjectCount(), objectCount);
    EXPECT_THAT(log.Lines(Log::Level::Warning), IsEmpty());
}

TEST_F(ViewerPipeline, UpdatesWaitUntilSyncIsOn) {
    int passes = 0;
    const Subscription counting =
        host.TryGetNode<StreamIndicatorNode>()->settings.assetStreamBegin.Subscribe([&] { ++passes; });
    Open();
    for (const char* id : {"D", "E"}) {
        Put({id});
        PublishAndWaitForNotice();
    }
    // The one pass is that of `Open`; the two notices that came while sync was off started none.
    EXPECT_EQ(passes, 1);

    host.SetSync(true);
    // A single pass catches up on both updates: the first three boxes plus D and E.
    ASSERT_TRUE(rig.RunUntilBuilt(5));
    host.SetSync(false);
    host.SetSync(true);
    // Gives an unwanted third pass a few frames in which to begin. Switching sync off and on with
    // nothing new must not start one.
    rig.Step(3);
    EXPECT_EQ(passes, 2);
}

TEST_F(ViewerPipeline, ANoticeDuringAFetchIsNotLost) {
    Open();
    host.SetSync(true);
    // With the pipeline's frames stopped, the fetch that the first notice starts cannot end before the second.
    rig.pipeline.SetEnabled(false);
    Put({"A", {9, 0, 0}});
    published.Put("S", QuadMesh("quad"));
    PublishAndWaitForNotice();
    const auto& hashes = *host.TryGetNode<IHashProvider>();
    // The quad is new in the first update, so its hash can be found only once that update's
    // manifest has arrived. Publishing again before this point would not test a second notice
    // during a fetch.
    ASSERT_TRUE(
        rig.RunUntil([&] { return hashes.FindHash(StreamKey::FromSyncId<SyncMesh>("S", "quad")).has_value(); }));

    published.Remove("S", PersistentKey::GetKey<SyncObjectInstance>("B"));
    // Keeps the object's key but points it at the quad, so A and C have to be rebuilt although
    // their own entries are untouched by this update.
    published.Put("S", MeshObject("cube", "quad", "cube"));
    PublishAndWaitForNotice();
    host.TryGetNode<StreamInstanceLimiterNode>()->settings.m_Limit = 1;
    rig.pipeline.SetEnabled(true);

    const auto isQuad = [](const SceneObject* object) { return object->Get<MeshVisual>().GetMesh()->Name() == "quad"; };
    // `all_of` is also true for an empty list, so the count is checked beside it.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ShownNames().size() == 2 && std::ranges::all_of(rig.Built(), isQuad); }));
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A", "C"));
    // The move came with the first notice, the removal of B and the new mesh with the second; both
    // must take effect.
    EXPECT_EQ(rig.Instance("A").Position().x, 9);
}

TEST_F(ViewerPipeline, BrokenInstancesShowAsBoxesWithoutAPopUp) {
    const auto model = ModelOfBoxes({{"A"}, {.id = "torn", .min = {2, 0, 0}, .objectId = "torn"}});
    PutCubeObject(*model, "torn");
    SyncMesh torn = QuadMesh("torn");
    // Index 99 lies far beyond the vertices of a quad, which makes the mesh invalid while its
    // entry stays well formed.
    torn.SubMeshes[0].Triangles[0] = 99;
    model->Put(torn);
    // Has no data but does have bounds, so there is still a box to show in its place.
    model->PutAs(MemoryModelProvider::KeyOf<SyncObjectInstance>("missing"), nullptr, {Vec3(-2), Vec3(-1)});

    rig.Open(model);
    // One error each for the torn and the missing instance, while the intact A is shown.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.streamingErrors.size() == 2 && rig.ShownNames().size() == 1; }));
    EXPECT_THAT(ShownBoxes(), ElementsAre(StreamState::Invalid, StreamState::Invalid));
    EXPECT_THAT(popUps, IsEmpty());

    model->FailManifests("x");
    rig.Refresh();
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.pipeline.IsRefreshing(); }));
    rig.Step(3);
    // Unlike a single broken instance, a failed manifest reaches the pop-up callback, which joins
    // title and text with a colon.
    EXPECT_THAT(popUps, ElementsAre("Processing Error: An error occured while processing the Morvane model: x"));
}

TEST_F(ViewerPipeline, OpeningNeedsAUserAndNoOtherProject) {
    host.SetUser(std::nullopt);
    host.OpenProject(project);
    Open();
    host.OpenProject(project);
    // Setting no user and opening without one account for the first two lines, and opening again
    // after `Open` for the third.
    EXPECT_THAT(log.LinesBesideTheServices(Log::Level::Error),
                ElementsAre("Invalid User", "Unable to open project without a Authentication Client.",
                            "Only one project can be opened at a time."));

    host.SetEnabled(false);
    rig.Step();
    EXPECT_THAT(rig.Built(), IsEmpty());
    // Disabling the host must also detach its frame handlers, not just remove what was built.
    EXPECT_EQ(host.update.HandlerCount(), 0);
}

TEST_F(ViewerPipeline, WithoutAPipelineNoProjectOpens) {
    ViewerMorvanePipeline& bare = scene.Create("Bare").Add<ViewerMorvanePipeline>(nullptr, server, factory, nullptr);
    bare.SetUser(services.User());
    // Taken before the attempt, so that the comparison below shows that a refused opening leaves
    // no frame handler behind.
    const std::size_t frameListeners = bare.update.HandlerCount();
    bare.OpenProject(project);
    EXPECT_THAT(log.LinesBesideTheServices(Log::Level::Error),
                ElementsAre("Unable to open project without a pipeline."));
    EXPECT_EQ(bare.update.HandlerCount(), frameListeners);

    // Nothing was opened, so this only has to return without failing.
    bare.CloseProject();
}

} // namespace
} // namespace Quarn
