/*
 * Runs whole projects from an in-memory model through the runner and checks what the application
 * sees through the bridge. The fixture owns a scene, a rig and a model of two boxes; a test opens
 * the model, steps the rig until the expected objects are there, and then compares messages,
 * picks, settings or lookups. Listeners are subscribed before a project is opened, so that they
 * also catch its first messages.
 */
#include "streaming/actors/ActorRunner.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "streaming/nodes/tracker/ISyncObjectBindingDatabase.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace TestModels;
using testing::ElementsAre;
using testing::IsEmpty;

class ActorRunnerTest : public testing::Test {
protected:
    // The request comes last because attaching a graph clears pending ones. It is needed because
    // sync is off by default, so nothing else would ask for the manifests.
    void Open(const SyncModelProviderPtr& provider) {
        runner.Instantiate(*rig.pipeline.pipelineAsset, provider, rig.bootstrapper);
        runner.StartActorSystem();
        bridge.SendUpdateManifests();
    }

    template <class Message>
    void KeepLast(Message& last) {
        // Each message overwrites the one before. The handler keeps a reference to `last`, so the
        // subscription must end before that variable does.
        listeners += bridge.Subscribe<Message>([&last](const Message& message) { last = message; });
    }

    // The order matters: the rig is built on the scene, and the runner and bridge are references
    // obtained through the rig.
    Scene scene;
    StreamingRig rig{scene};
    ActorRunner& runner = ActorRunner::Of(rig.bootstrapper.Hook());
    BridgeActor& bridge = runner.Bridge();
    std::shared_ptr<MemoryModelProvider> model =
        ModelOfBoxes({{"wall", Vec3(0), Vec3(1), "Walls"}, {"door", Vec3(2), Vec3(1), "Doors"}});
    Subscriptions listeners;
};

TEST_F(ActorRunnerTest, StreamsAProjectAndReportsItInMessages) {
    GlobalBoundsUpdated bounds;
    MetadataGroupsChanged groups;
    MetadataCategoriesChanged categories;
    InstanceCountChanged instances;
    SceneObjectCountChanged objects;
    StreamingProgressed progress;
    KeepLast(bounds);
    KeepLast(groups);
    KeepLast(categories);
    KeepLast(instances);
    KeepLast(objects);
    KeepLast(progress);

    Open(model);
    ASSERT_TRUE(rig.RunUntilBuilt(2));
    // The wall fills 0 to 1 on each axis and the door 2 to 3, so the box around both runs from 0
    // to 3.
    EXPECT_EQ(bounds.GlobalBounds, (Bounds{Vec3(0), Vec3(3)}));
    EXPECT_THAT(groups.GroupKeys, ElementsAre("Category"));
    EXPECT_THAT(categories.FilterKeys, ElementsAre("Doors", "Walls"));
    EXPECT_EQ(instances.ItemCount.NbAdded, 2);
    EXPECT_EQ(progress.NbStreamed, 2);
    EXPECT_EQ(progress.Total, 2);

    model->Remove(MemoryModelProvider::KeyOf<SyncObjectInstance>("door"));
    bridge.SendUpdateManifests();
    ASSERT_TRUE(rig.RunUntilBuilt(1));
    // The counts are running totals: removing the door leaves the two additions standing and adds
    // one removal, although only one object is still built.
    EXPECT_EQ(objects.ItemCount, (ItemCount{.NbAdded = 2, .NbChanged = 0, .NbRemoved = 1}));
    // The handlers write to this test's local variables, which die before the fixture's members.
    listeners.Clear();
}

TEST_F(ActorRunnerTest, TheBridgeFiltersPicksAndChangesTheSettingsOfItsOwnCopy) {
    Open(model);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ShownNames().size() == 2; }));

    bridge.SetHighlightVisibility("Category", "Walls", false);
    bridge.SetHighlightFilter("Category", "Doors");
    std::vector<FilterState> states;
    bridge.GetFilterStates("Category", [&](std::vector<FilterState> answer) { states = std::move(answer); });
    // Visibility and highlight are separate states: the doors are highlighted and still visible,
    // while the walls are hidden by the first call alone.
    EXPECT_THAT(states, ElementsAre(FilterState{"Doors", true, true}, FilterState{"Walls", false, false}));
    EXPECT_THAT(rig.ShownNames(), ElementsAre("door"));

    const std::vector<SpatialResult> picked = bridge.PickFromRay({{2.5f, 2.5f, -5}, k_Forward});
    ASSERT_EQ(picked.size(), 1U);
    EXPECT_EQ(picked[0].object->LoadedObject(), &rig.Instance("door"));
    // The ray starts at z = -5 and meets the door's near face at z = 2, so the priority is the
    // distance 7.
    EXPECT_FLOAT_EQ(picked[0].priority, 7);

    bridge.UpdateSetting<SpatialActorSettings>("PriorityWeightSize", 3.0f);
    EXPECT_EQ(bridge.GetFirstMatchingSettings<SpatialActorSettings>()->PriorityWeightSize, 3);
    // The rig's own node keeps its 10, which shows that the bridge wrote to another node than the
    // one in the asset handed to `Instantiate`.
    EXPECT_EQ(rig.GetNode<SpatialFilterNode>().settings.priorityWeightSize, 10);
    // The first call has a known name with the wrong type of value, the second a name that belongs
    // to another kind of settings.
    EXPECT_THROW(bridge.UpdateSetting<SpatialActorSettings>("UseCulling", 1.0f), std::invalid_argument);
    EXPECT_THROW(bridge.UpdateSetting<LightActorSettings>("UseCulling", true), std::invalid_argument);
}

TEST_F(ActorRunnerTest, TheNextProjectReplacesTheLastAndShuttingDownLeavesNothing) {
    Open(model);
    ASSERT_TRUE(rig.RunUntilBuilt(2));
    const auto oldDatabase = bridge.BindingDatabase();

    // The second project has a wall of the same name and thus the same key, so only the change of
    // database can explain the different answers below.
    Open(ModelOfBoxes({{"wall"}}));
    ASSERT_TRUE(rig.RunUntilBuilt(1));
    const StreamKey key = MemoryModelProvider::KeyOf<SyncObjectInstance>("wall");
    EXPECT_TRUE(bridge.BindingDatabase()->Get(key));
    EXPECT_FALSE(oldDatabase->Get(key));

    runner.Shutdown();
    rig.Step();
    EXPECT_THAT(rig.Built(), IsEmpty());
    // The bridge itself outlives the shutdown and can still be asked; it answers as it does
    // without a graph.
    EXPECT_FALSE(bridge.IsInitialized());
    EXPECT_FALSE(bridge.GetFirstMatchingSettings<LightActorSettings>());
    EXPECT_THAT(bridge.PickFromDistance(rig.modelRoot, 10), IsEmpty());
}

} // namespace
} // namespace Quarn
