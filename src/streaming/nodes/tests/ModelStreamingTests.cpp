/*
 * Streams small models from an in-memory provider through the pipeline into a scene and checks
 * what is requested, built, updated and removed. A test edits the provider, then opens or
 * refreshes the rig and lets it settle before it looks at the scene. Tests about late replies hold
 * back some requests, wait for an exact number of them, change the model and then release the old
 * replies last. The clock is set by hand, so tests about elapsed time need no waiting.
 */
#include "engine/render/MeshVisual.h"
#include "engine/render/Texture.h"
#include "streaming/import/Metadata.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/converters/ConverterNodes.h"
#include "streaming/nodes/converters/InstanceConverterNode.h"
#include "streaming/nodes/providers/DataProviderNode.h"
#include "streaming/nodes/streamer/ProjectStreamerNode.h"
#include "support/base/LogCapture.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace Quarn {
namespace {

using namespace TestModels;
using testing::ElementsAre;
using testing::IsEmpty;

/// From the manifests to the scene objects, with nothing in between that filters or delays.
class ModelStreaming : public testing::Test {
protected:
    // This body runs before the members are destroyed, so requests that a failed test left held
    // are released while the rig still exists.
    ~ModelStreaming() override { model->Release(); }

    template <class Model>
    static StreamKey Key(SyncId id) {
        return MemoryModelProvider::KeyOf<Model>(std::move(id));
    }

    template <class Model>
    void Hold(SyncId id) {
        // The predicate owns its key because it is called long after this function has returned.
        model->Hold([held = Key<Model>(std::move(id))](const StreamKey& key) { return key == held; });
    }

    /// Lets the held requests become stale: they are answered only after all later ones.
    void OvertakeHeld(int count) {
        // The count has to match exactly. A failed ASSERT leaves just this helper, so the calling
        // test runs on with its requests still being held.
        ASSERT_TRUE(rig.RunUntil([&] { return model->HeldRequests() == count; }));
        model->StopHolding();
    }

    void Open() {
        rig.Open(model);
        rig.Settle();
    }

    // Edits to the model reach the scene through a new manifest, so a test has to call this after
    // it changes the provider.
    void Sync() {
        rig.Refresh();
        rig.Settle();
    }

    void ReleaseAndSettle() {
        model->Release();
        rig.Settle();
    }

    const MeshVisual& Visual(std::string_view name) const { return rig.Instance(name).Get<MeshVisual>(); }
    std::size_t Triangles(std::string_view name) const { return Visual(name).GetMesh()->TriangleCount(); }

    // Tests read the effect straight after this call, without a step of the pipeline in between.
    void ReportMemory(MemoryLevel level) {
        rig.bootstrapper.Hook().services.eventHub.Broadcast(PeriodicMemoryEvent{level});
    }

    // Declared first and so destroyed last: the capture spans the setup and the teardown of the
    // other members. In the same way the rig, which refers to the scene, is gone before the scene
    // is.
    LogCapture log;
    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
    Scene scene;
    StreamingRig rig{scene, MakeDirectPipelineAsset(), nullptr, time};
    // The three boxes share one object, "cube", and with it one mesh and one material. Tests that
    // put a new "cube" therefore affect each of them.
    std::shared_ptr<MemoryModelProvider> model = ModelOfBoxes({{"A"}, {"B", Vec3(2)}, {"C", {4, 0, 0}}});
};

TEST_F(ModelStreaming, AnnouncesInstancesFirstAndThenOnlyDifferences) {
    std::vector<std::string> heard;
    StreamAssetInput listener;
    listener.streamBegin = [&] { heard.push_back("begin"); };
    listener.streamEnd = [&] { heard.push_back("end"); };
    listener.streamEvent = [&](const SyncedData<StreamAsset>& asset, StreamEvent event) {
        // Uses the event's number as an index: 0 gives '+' for added, 1 gives '~' for changed and
        // 2 gives '-' for removed, so a changed cube is heard as "~cube".
        heard.push_back("+~-"[static_cast<int>(event)] + asset.key.key.Name);
    };
    rig.GetNode<ProjectStreamerNode>().assetOutput.ConnectInput(listener);
    // Told ahead of the events, and only when the manifests name more instances than ever before.
    const Subscription expected = rig.bootstrapper.Hook().services.eventHub.Subscribe<InstancesExpectedEvent>(
        [&](const InstancesExpectedEvent& event) { heard.push_back(fmt::format("{} expected", event.count)); });

    model = ModelOfBoxes({{"A"}});
    rig.Open(model);
    // A second refresh during the first one starts the stream over: two begins are heard but one
    // end, and the manifest is still requested once.
    rig.pipeline.RefreshPipeline();
    rig.Settle();
    // The exchange empties the list, so each check sees just what was heard since the one before.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("begin", "begin", "1 expected", "+A", "end"));
    EXPECT_EQ(model->ManifestRequests(), 1);

    model->Put(QuadMesh("cube"));
    model->Put(QuadMesh("new"));
    model->Remove(Key<SyncObjectInstance>("A"));
    Sync();
    // Removals come first, then additions, then changes. Unlike the first manifest, a later one
    // also announces items that are not instances, here the two meshes.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("begin", "-A", "+new", "~cube", "end"));

    PutBox(*model, {"B"});
    Sync();
    // No count is announced: one instance is named now, and one was named before.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("begin", "+B", "end"));
    PutBox(*model, {"C"});
    PutBox(*model, {"D"});
    Sync();
    const auto added = testing::AnyOf("+C", "+D");
    // Three instances exceed the earlier highest count of one, so the new count is told before the
    // additions. The order of the two additions is left open.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("begin", "3 expected", added, added, "end"));

    model->FailManifests("offline");
    Sync();
    model->FailManifests("");
    Sync();
    // Two refreshes began but one ended, and neither named an asset. A manifest that fails to load
    // is not taken for an empty one, which would have removed the three instances.
    EXPECT_THAT(heard, ElementsAre("begin", "begin", "end"));
}

TEST_F(ModelStreaming, InstancesShareOneDownloadAndOneCopyOfEachItem) {
    SyncMaterial painted = PlainMaterial("cube");
    painted.AlbedoMap->TextureId = "paint";
    // Without the normal map the material refers to one texture, which keeps the request count
    // below easy to derive.
    painted.NormalMap.reset();
    model->Put(painted);
    model->Put(PictureTexture("paint", Image(2, 2)));
    const std::size_t emptyScene = scene.ObjectCount();
    Open();

    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A", "B", "C"));
    // Three instances plus one object, one mesh, one material and one texture make 7. Without
    // sharing, the last four would be requested once per instance.
    EXPECT_EQ(model->ItemRequests(), 7);
    EXPECT_EQ(rig.Instance("B").Position(), Vec3(2));
    EXPECT_EQ(rig.Instance("B").Parent()->Name(), "source");
    EXPECT_EQ(Visual("A").GetMesh(), Visual("C").GetMesh());
    EXPECT_EQ(Visual("A").GetMaterial()->GetTexture("_MainTex")->Width(), 2);
    EXPECT_THAT(log.Lines(Log::Level::Warning), IsEmpty());

    // A weak pointer does not keep the mesh alive, so it shows whether the pipeline has let go of
    // it after closing.
    const std::weak_ptr<Mesh> mesh = Visual("A").GetMesh();
    rig.Close();
    rig.Step();
    EXPECT_EQ(scene.ObjectCount(), emptyScene);
    EXPECT_TRUE(mesh.expired());
    EXPECT_THROW(rig.GetNode<MeshConverterNode>().GetMesh(Key<SyncMesh>("cube")), std::logic_error);
}

// The handlers read the key inside the callback. If creation were announced before the key was
// set, the set would hold a wrong key, and B could not be erased by its own.
TEST_F(ModelStreaming, BindingsAnnounceTheirObjectsWithTheKeySet) {
    std::set<StreamKey> alive;
    Subscriptions listeners;
    listeners += SyncObjectBinding::OnCreated.Subscribe(
        [&](SceneObject& object) { alive.insert(object.Get<SyncObjectBinding>().streamKey); });
    listeners += SyncObjectBinding::OnDestroyed.Subscribe(
        [&](SceneObject& object) { alive.erase(object.Get<SyncObjectBinding>().streamKey); });
    Open();
    model->Remove(Key<SyncObjectInstance>("B"));
    Sync();
    EXPECT_THAT(alive, ElementsAre(Key<SyncObjectInstance>("A"), Key<SyncObjectInstance>("C")));
}

TEST_F(ModelStreaming, ChangedInstancesAndItemsAreUpdatedInPlace) {
    Open();
    // The handle and the mesh pointer are taken before the change and read after it, which proves
    // that the existing object and mesh were updated and not replaced by new ones.
    const Handle<SceneObject> moved = rig.Instance("A");
    const MeshPtr mesh = Visual("A").GetMesh();

    PutBox(*model, {.id = "A", .min = {9, 0, 0}, .category = "Walls"});
    model->Put(QuadMesh("cube"));
    // An alpha of 0.5 should make the shared material transparent. The test reads it through B,
    // whose own instance did not change.
    SyncMaterial glass = PlainMaterial("cube", {1, 1, 1, 0.5f});
    glass.AlbedoMap->TextureId = "paint";
    model->Put(glass);
    model->Put(PictureTexture("paint", Image(4, 4)));
    Sync();

    EXPECT_EQ(moved->Position().x, 9);
    EXPECT_EQ(moved->Get<Metadata>().GetParameter("Category"), "Walls");
    EXPECT_EQ(mesh->TriangleCount(), 2);
    EXPECT_TRUE(Visual("B").GetMaterial()->IsTransparent());
    EXPECT_EQ(Visual("B").GetMaterial()->GetTexture("_MainTex")->Width(), 4);
}

TEST_F(ModelStreaming, AChangedObjectRebuildsItsCurrentInstancesOnly) {
    PutCubeObject(*model, "other");
    PutCubeObject(*model, "unused");
    PutBox(*model, {"D"});
    Open();
    PutBox(*model, {"C", {5, 0, 0}});
    // D now uses "other" instead of "cube". When "cube" changes later, D must no longer count
    // among its instances.
    PutBox(*model, {.id = "D", .objectId = "other"});
    Sync();
    const Handle<SceneObject> unrelated = rig.Instance("D");

    // A moves and B disappears in the same refresh that changes their object, so the rebuild must
    // use the new A and must not bring B back.
    PutBox(*model, {"A", {9, 0, 0}});
    model->Remove(Key<SyncObjectInstance>("B"));
    model->Put(QuadMesh("quad"));
    model->Put(MeshObject("cube", "quad"));
    // An object without instances changes too, which must cause neither a build nor a warning.
    model->Put(MeshObject("unused", "quad"));
    Sync();

    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A", "C", "D"));
    EXPECT_EQ(rig.Instance("A").Position().x, 9);
    EXPECT_EQ(rig.Instance("C").Position().x, 5);
    EXPECT_EQ(Triangles("A"), 2);
    EXPECT_EQ(Triangles("C"), 2);
    EXPECT_EQ(unrelated->Get<MeshVisual>().GetMesh()->Name(), "other");
    EXPECT_THAT(log.Lines(Log::Level::Warning), IsEmpty());
}

TEST_F(ModelStreaming, LateInstancesNeitherReturnNorUndoNewerOnes) {
    model->Hold();
    rig.Open(model);
    // The requests for A, B and C are on their way with the old content; whatever is requested
    // from here on is answered at once.
    OvertakeHeld(3);
    PutBox(*model, {"A", {9, 0, 0}});
    model->Remove(Key<SyncObjectInstance>("B"));
    rig.Refresh();
    ASSERT_TRUE(rig.RunUntilBuilt(1));

    // Now the old replies arrive. A has a newer version in the scene and B is gone from the
    // manifest, so both must be ignored, while C is still wanted.
    ReleaseAndSettle();
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A", "C"));
    EXPECT_EQ(rig.Instance("A").Position().x, 9);
}

TEST_F(ModelStreaming, LateObjectsNeitherReturnNorUndoNewerOnes) {
    model = ModelOfBoxes({{"A"}});
    PutCubeObject(*model, "doomed");
    PutBox(*model, {.id = "B", .objectId = "doomed"});
    // Instances pass and objects are held, so the two held requests are those for "cube" and
    // "doomed".
    model->Hold([](const StreamKey& key) { return key.key.IsKeyFor<SyncObject>(); });
    rig.Open(model);
    OvertakeHeld(2);

    model->Put(QuadMesh("quad"));
    model->Put(MeshObject("cube", "quad"));
    model->Remove(Key<SyncObjectInstance>("B"));
    rig.Refresh();
    ASSERT_TRUE(rig.RunUntilBuilt(1));

    ReleaseAndSettle();
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A"));
    // The new "cube" shows a quad with 2 triangles. The late reply describes the old one with 12,
    // which would show here if it had won.
    EXPECT_EQ(Triangles("A"), 2);
}

TEST_F(ModelStreaming, AMeshThatChangesOnItsWayIsFetchedAgain) {
    model = ModelOfBoxes({{"A"}});
    Hold<SyncMesh>("cube");
    rig.Open(model);
    OvertakeHeld(1);
    model->Put(QuadMesh("cube"));
    rig.Refresh();
    // The refresh has to end before the old mesh is released, so that the change is known by the
    // time the outdated reply comes in.
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.pipeline.IsRefreshing(); }));

    ReleaseAndSettle();
    EXPECT_EQ(Triangles("A"), 2);
}

TEST_F(ModelStreaming, SourcesThatShareIdsKeepTheirOwnObjects) {
    PutCubeObject(*model, "cube", SyncColor::White, "second");
    model->Put(QuadMesh("cube"), {}, "second");
    PutBox(*model, {.id = "D", .source = "second"});
    Open();
    EXPECT_EQ(Triangles("A"), 12);
    EXPECT_EQ(Triangles("D"), 2);
    // Instances are grouped under one child for each source. The id "cube" exists in both, with 12
    // triangles in the one and 2 in the other.
    EXPECT_EQ(rig.objectRoot.ChildCount(), 2);
}

TEST_F(ModelStreaming, EachBrokenInstanceIsReportedOnceAndSparesTheRest) {
    SyncMesh torn = QuadMesh("torn");
    // Index 99 points past the vertices of the quad, so this mesh downloads but cannot be built.
    torn.SubMeshes[0].Triangles[0] = 99;
    PutCubeObject(*model, "torn");
    model->Put(torn);
    // Three more ways to fail: an object that carries another id than its key, a mesh delivered
    // under the key of an object, and an instance that the manifest names but the provider answers
    // with null. The loop below adds "unlisted", whose object does not exist at all.
    model->PutAs(Key<SyncObject>("impostor"), std::make_shared<SyncObject>(MeshObject("cube", "cube")));
    model->PutAs(Key<SyncObject>("mesh"), std::make_shared<SyncMesh>(torn));
    model->PutAs(Key<SyncObjectInstance>("missing"), nullptr, {Vec3(1), Vec3(2)});
    for (const char* id : {"torn", "impostor", "mesh", "unlisted"})
        PutBox(*model, {.id = id, .min = Vec3(1), .objectId = id});
    Open();

    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A", "B", "C"));
    std::vector<std::string> failed;
    for (const StreamingErrorEvent& error : rig.streamingErrors) {
        failed.push_back(error.Key.key.Name);
        // An error carries the box of its instance, so the place of the missing object is known
        // even though nothing was built there.
        EXPECT_EQ(error.BoundingBox, SyncBoundingBox(Vec3(1), Vec3(2)));
    }
    EXPECT_THAT(failed, testing::UnorderedElementsAre("missing", "torn", "impostor", "mesh", "unlisted"));
    EXPECT_FALSE(log.Contains(Log::k_UnhandledException));
}

TEST_F(ModelStreaming, AnInstanceWhoseHandlerThrowsIsStillRemovedLater) {
    StreamInstanceDataInput throwing;
    throwing.streamEvent = [](const SyncedData<StreamInstanceData>& instance, StreamEvent event) {
        // Throws for the added event alone, so that the later removal of B passes through this
        // handler undisturbed.
        if (instance.key.key.Name == "B" && event == StreamEvent::Added)
            throw std::runtime_error("a handler that fails after the object was built");
    };
    rig.GetNode<DataProviderNode>().instanceDataOutput.ConnectInput(throwing);
    Open();
    ASSERT_THAT(rig.BuiltNames(), ElementsAre("A", "B", "C"));
    // B counts as failed and yet stands in the scene. The pipeline must still remember it, or the
    // removal below would leave it behind.
    ASSERT_EQ(rig.streamingErrors.size(), 1);

    model->Remove(Key<SyncObjectInstance>("B"));
    Sync();
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A", "C"));
}

TEST_F(ModelStreaming, AFailedDownloadDoesNotPoisonItsItem) {
    model = ModelOfBoxes({{"A"}});
    model->PutAs(Key<SyncMesh>("cube"), nullptr);
    Open();
    const int requests = model->ItemRequests();
    PutBox(*model, {"B"});
    Sync();
    // One request is for the instance B, the other tries the failed mesh again. The object had
    // arrived and is not fetched twice.
    EXPECT_EQ(model->ItemRequests(), requests + 2);

    model->Put(CubeMesh("cube"));
    PutBox(*model, {"A"});
    Sync();
    // A was put again and is now built with the mesh that works. B was not, so it stays out
    // although its mesh is available by now.
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("A"));
}

TEST_F(ModelStreaming, ElevenInstancesDownloadAtOnceAndTheEndWaitsForTheQueue) {
    int ends = 0;
    SceneObjectInput listener;
    listener.streamEnd = [&] { ++ends; };
    rig.GetNode<InstanceConverterNode>().output.ConnectInput(listener);
    for (int index = 0; index < 20; ++index)
        PutBox(*model, {std::to_string(index)});

    model->Hold();
    rig.Open(model);
    // 23 instances are wanted, the 20 added here and the three of the fixture. Eleven are under
    // way and twelve still queue.
    OvertakeHeld(11);
    rig.Step(5);
    // The end must not be sent while instances are waiting, or listeners would take a partly built
    // model for complete.
    EXPECT_EQ(ends, 0);

    ReleaseAndSettle();
    EXPECT_EQ(rig.Built().size(), 23);
    EXPECT_EQ(model->PeakInstanceRequests(), 11);
    EXPECT_EQ(ends, 1);
}

TEST_F(ModelStreaming, ThePartsOfALargeObjectDownloadSideBySide) {
    model = ModelOfBoxes({{"A"}});
    SyncObject stairs("cube", "stairs");
    for (int step = 0; step < 40; ++step) {
        model->Put(CubeMesh(std::to_string(step)));
        stairs.Children.push_back(MeshObject("step", std::to_string(step)));
    }
    model->Put(stairs);
    model->Hold([](const StreamKey& key) { return key.key.IsKeyFor<SyncMesh>(); });
    rig.Open(model);
    // Four mesh requests are open at the same time, although they all belong to one instance.
    OvertakeHeld(4);

    ReleaseAndSettle();
    EXPECT_EQ(rig.Instance("A").FindAllInChildren<MeshVisual>().size(), 40);
    // One instance, one object and 40 meshes make 42 requests.
    EXPECT_EQ(model->ItemRequests(), 42);
}

TEST_F(ModelStreaming, MemoryPressureFreesOnlyMeshesThatNoInstanceUses) {
    SyncObject table("cube", "table");
    // The mesh hangs on a child and not on the object itself, so its use has to be noticed for
    // nested parts as well.
    table.Children = {MeshObject("top", "cube")};
    model->Put(table);
    Open();
    const auto meshOfTop = [&](const char* name) { return rig.Instance(name).FindInChildren<MeshVisual>()->GetMesh(); };
    const std::weak_ptr<Mesh> mesh = meshOfTop("A");

    model->Remove(Key<SyncObjectInstance>("A"));
    model->Remove(Key<SyncObjectInstance>("B"));
    Sync();
    ReportMemory(MemoryLevel::Critical);
    PutBox(*model, {"D"});
    Sync();
    // C still used the mesh during the critical report, so it survived, and D shares the same
    // copy.
    EXPECT_EQ(meshOfTop("D"), mesh.lock());

    model->Remove(Key<SyncObjectInstance>("C"));
    model->Remove(Key<SyncObjectInstance>("D"));
    Sync();
    // Nothing uses the mesh any more, but this report comes right after the removal and does not
    // free it. Five seconds later a low level still leaves it alone, and the next medium one frees
    // it.
    ReportMemory(MemoryLevel::Medium);
    time->Advance(std::chrono::seconds(5));
    rig.Step();
    ReportMemory(MemoryLevel::Low);
    EXPECT_FALSE(mesh.expired());
    ReportMemory(MemoryLevel::Medium);
    EXPECT_TRUE(mesh.expired());

    PutBox(*model, {"E"});
    Sync();
    // The freed mesh is not lost for good: a new instance gets it again with its 12 triangles.
    EXPECT_EQ(meshOfTop("E")->TriangleCount(), 12);
}

TEST_F(ModelStreaming, RepliesThatOutliveTheirProjectGoNowhere) {
    Hold<SyncMesh>("cube");
    rig.Open(model);
    OvertakeHeld(1);
    rig.Close();

    // The member still points to the first provider, so the release below answers the requests of
    // the closed project while another one is open.
    rig.Open(ModelOfBoxes({{"Other"}}));
    ASSERT_TRUE(rig.RunUntilBuilt(1));
    ReleaseAndSettle();
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("Other"));
    EXPECT_THAT(rig.streamingErrors, IsEmpty());
    // The test holds the last reference, so neither the closed project nor its late replies keep
    // the provider alive.
    EXPECT_EQ(model.use_count(), 1);
}

} // namespace
} // namespace Quarn
