/*
 * Checks the nodes that decide which streamed objects are shown, on which layer they lie and which
 * lights are on. The fixture streams a wall, a pane and a door whose metadata the filter groups by
 * parameter name and value. Tests change the filter, turn the camera or edit the model, then
 * compare the names that are shown. Some call a node's input directly, to send records that would
 * be hard to provoke through the model. The light filter is tested without a pipeline.
 */
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshVisual.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/lights/LightFilter.h"
#include "streaming/nodes/metadata/FilterLayers.h"
#include "streaming/nodes/metadata/MetadataFilterNode.h"
#include "streaming/nodes/tracker/ObjectTrackerNode.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Quarn {
namespace {

using namespace TestModels;
using testing::ElementsAre;
using testing::IsEmpty;

class SceneFilterTest : public testing::Test {
protected:
    SceneFilterTest() {
        Put("wall", {{"Category", "Walls"}, {"Type", "brick"}});
        Put("pane", {{"Category", "Walls"}, {"Family", ""}, {"Type", "Glass"}});
        Put("door", {{"Category", "Doors"}, {"Type", "Glass"}, {"Mark", "7"}});
        rig.Open(model);
        rig.Settle();
        // Shared ownership lets a test go on asking the filter after the project is closed.
        filter = node.processor;
    }

    void Put(const std::string& id, const std::map<std::string, std::string>& parameters) {
        // The box lies 60 units along z, in view of the camera at a yaw of 0 and behind it at 180.
        // Using an id again replaces the earlier instance.
        const Box box{id, {0, 0, 60}};
        SyncObjectInstance instance = box.Instance();
        instance.Metadata.emplace();
        for (const auto& [name, value] : parameters)
            instance.Metadata->Parameters[name].Value = value;
        model->Put(instance, box.BoundingBox());
    }

    void Sync() {
        rig.Refresh();
        rig.Settle();
    }

    // Starts from the names of the built objects, shown or not, and drops those on other layers.
    std::vector<std::string> OnLayer(Layer layer) {
        std::vector<std::string> names = rig.BuiltNames();
        std::erase_if(names, [&](const std::string& name) { return rig.Instance(name).GetLayer() != layer; });
        return names;
    }

    Scene scene;
    StreamingRig rig{scene};
    std::shared_ptr<MemoryModelProvider> model = ModelOfBoxes({});
    MetadataFilterNode& node = rig.GetNode<MetadataFilterNode>();
    std::shared_ptr<MetadataFilter> filter;
};

TEST_F(SceneFilterTest, AnnouncesNewGroupsAndKeysInOrderAndForgetsThemWithTheProject) {
    std::vector<std::string> groups;
    std::map<std::string, std::vector<std::string>> keys;
    Subscriptions listeners;
    listeners += node.settings.groupsChanged.Subscribe([&](const auto& all) { groups = all; });
    listeners += node.settings.categoriesChanged.Subscribe([&](auto& group, auto& all) { keys[group] = all; });

    Put("slab", {{"Category", "Walls"}, {"Layer", "A"}, {"Type", "Concrete"}});
    Sync();
    EXPECT_THAT(groups, ElementsAre("Category", "Layer", "Type"));
    // Keys are sorted without regard to case: by plain character codes "brick" would come after
    // "Glass".
    EXPECT_THAT(keys["Type"], ElementsAre("brick", "Concrete", "Glass"));
    // The slab's category, "Walls", was known before, so this group has no new key to announce.
    EXPECT_FALSE(keys.contains("Category"));

    rig.Close();
    EXPECT_THAT(groups, IsEmpty());
    EXPECT_THAT(filter->GetFilterKeys("Type"), IsEmpty());
    // Once the keys are forgotten nothing is filtered, so even an unknown key counts as visible
    // and highlighted.
    EXPECT_TRUE(filter->IsVisible("Type", "Glass"));
    EXPECT_TRUE(filter->IsHighlighted("Type", "Glass"));
}

TEST_F(SceneFilterTest, AnObjectShowsOnlyWhenTheCameraAndAllItsKeysAgree) {
    const auto face = [&](float yaw) {
        rig.camera.Owner().SetRotation(FromEuler({0, yaw, 0}));
        rig.Settle();
    };
    // Set before "later" exists: the hidden key has to apply to objects that arrive afterwards
    // too.
    filter->SetVisibility("Category", "Walls", false);
    Put("later", {{"Category", "Walls"}});
    Sync();
    // Turning away and back makes the camera report the objects again, which must not bring back
    // those that the filter hides.
    face(180);
    face(0);
    EXPECT_THAT(rig.ShownNames(), ElementsAre("door"));

    filter->SetVisibility("Type", "Glass", false);
    face(180);
    // The filter allows the walls again while the camera looks away, so nothing may appear until
    // it turns back.
    filter->SetVisibility("Category", "Walls", true);
    EXPECT_THAT(rig.ShownNames(), IsEmpty());
    face(0);
    // The pane is a wall but also glass. One hidden key is enough to keep it out, and the same
    // goes for the door.
    EXPECT_THAT(rig.ShownNames(), ElementsAre("later", "wall"));
}

TEST_F(SceneFilterTest, AHighlightSortsPresentAndLaterObjectsOntoTwoLayers) {
    filter->SetHighlightFilter("Type", "Glass");
    Put("window", {{"Family", ""}, {"Type", "Glass"}});
    Put("roof", {{"Category", "Roofs"}});
    Sync();
    EXPECT_THAT(OnLayer(FilterLayers::Selected(scene)), ElementsAre("door", "pane", "window"));
    // The roof has no "Type" at all and still goes to the others, just like the wall with its
    // different value.
    EXPECT_THAT(OnLayer(FilterLayers::Others(scene)), ElementsAre("roof", "wall"));
    EXPECT_FALSE(filter->IsHighlighted("Type", "brick"));

    // Setting the same highlight a second time switches it off, and the five objects return to the
    // default layer.
    filter->SetHighlightFilter("Type", "Glass");
    EXPECT_EQ(OnLayer(k_DefaultLayer).size(), 5U);
}

TEST_F(SceneFilterTest, AnObjectThatChangedAndWasDeletedIsForgottenByFilterAndTracker) {
    const StreamKey key = MemoryModelProvider::KeyOf<SyncObjectInstance>("wall");
    const std::shared_ptr<ObjectTracker> tracker = rig.GetNode<ObjectTrackerNode>().processor;
    bool isBound = false;
    const Subscription updates = tracker->onSyncObjectBindingUpdated.Subscribe(
        [&](const StreamKey&, const Handle<SyncObjectBinding>& binding) { isBound = static_cast<bool>(binding); });

    // The wall moves from "Walls" to "Columns", so the filter has to take it out of its old group
    // as well as enter it in the new one.
    Put("wall", {{"Category", "Columns"}});
    Sync();
    EXPECT_TRUE(isBound);
    EXPECT_EQ(&tracker->Get(key)->Owner(), &rig.Instance("wall"));

    model->Remove(key);
    Sync();
    // The tracker announces a removal with an empty handle, which the listener turns into false.
    EXPECT_FALSE(isBound);
    EXPECT_FALSE(tracker->Get(key));
    // The old group must not still refer to the deleted wall. Hiding it affects the pane, which
    // leaves the door.
    filter->SetVisibility("Category", "Walls", false);
    EXPECT_THAT(rig.ShownNames(), ElementsAre("door"));
}

TEST_F(SceneFilterTest, StaticBatchingIsAskedForOnceTheModelIsComplete) {
    // The setting is switched on after the first three objects were built, and yet they are
    // expected to be batched along with "last" once the refresh completes.
    rig.GetNode<BoundingBoxControllerNode>().settings.useStaticBatching = true;
    Put("last", {});
    Sync();
    for (const MeshVisual* visual : rig.objectRoot.FindAllInChildren<MeshVisual>())
        EXPECT_TRUE(visual->UsesStaticBatching());
    EXPECT_EQ(rig.ShownNames().size(), 4U);
}

TEST_F(SceneFilterTest, AVisibilityChangeGoesToTheEntryOfItsKeyWhateverObjectItCarries) {
    SceneObject& wall = rig.Instance("wall");
    SceneObject& door = rig.Instance("door");
    const StreamKey wallKey = wall.Find<SyncObjectBinding>()->streamKey;
    // This is the handler of the input itself, so calling it acts like a record from the node
    // before it.
    auto& seen = rig.GetNode<BoundingBoxControllerNode>().visibilityInput.streamEvent;
    ASSERT_THAT(rig.ShownNames(), ElementsAre("door", "pane", "wall"));

    // A record whose object belongs to another key.
    seen({wallKey, {Handle<SceneObject>(door)}}, StreamEvent::Removed);
    // The wall disappears and the door stays: the key decides, not the object in the record.
    EXPECT_THAT(rig.ShownNames(), ElementsAre("door", "pane"));
    seen({wallKey, {Handle<SceneObject>(wall)}}, StreamEvent::Added);
    EXPECT_THAT(rig.ShownNames(), ElementsAre("door", "pane", "wall"));
    // A removal needs no object at all, since the key is enough to find the entry.
    seen({wallKey, {}}, StreamEvent::Removed);
    EXPECT_THAT(rig.ShownNames(), ElementsAre("door", "pane"));
}

TEST_F(SceneFilterTest, AVisibilityChangeReachesItsEntryThroughANoteThatEntriesMovedPast) {
    auto& seen = rig.GetNode<BoundingBoxControllerNode>().visibilityInput.streamEvent;
    // The records carry pointers to these notes. A map does not move its elements when others are
    // inserted, so the pointers stay valid.
    std::map<std::string, PlaceNote> notes;
    const auto send = [&](const std::string& name, Handle<SceneObject> object, StreamEvent event) {
        seen({MemoryModelProvider::KeyOf<SyncObjectInstance>(name), {object, &notes[name]}}, event);
    };
    // Sending each object once lets the controller fill in its note with the place of the entry
    // and a stamp.
    for (const char* name : {"door", "pane", "wall"})
        send(name, rig.Instance(name), StreamEvent::Added);
    // The result is used without a check for the end, so it must be asked for a place that some
    // note holds, which is 0 to 2 for three entries.
    const auto at = [&](std::uint32_t place) {
        return std::ranges::find_if(notes, [&](const auto& note) { return note.second.place == place; })->first;
    };
    const std::string first = at(0);
    const std::string last = at(2);
    ASSERT_NE(notes[first].stamp, notes[last].stamp);

    // The last entry takes the place of the first.
    model->Remove(MemoryModelProvider::KeyOf<SyncObjectInstance>(first));
    Sync();
    const std::vector<std::string> shown = rig.ShownNames();
    ASSERT_EQ(shown.size(), 2U);
    // The note of the removed object still says 0, where the last entry now lives. Trusting the
    // place alone would hide the wrong object, so what is shown must not change.
    send(first, {}, StreamEvent::Removed);
    EXPECT_EQ(rig.ShownNames(), shown);

    // This note says 2 although its entry has moved to 0. The change must still reach the entry,
    // and the note is corrected on the way, as the check of its place shows.
    send(last, rig.Instance(last), StreamEvent::Removed);
    EXPECT_THAT(rig.ShownNames(), testing::Not(testing::Contains(last)));
    EXPECT_EQ(notes[last].place, 0U);
    send(last, rig.Instance(last), StreamEvent::Added);
    EXPECT_EQ(rig.ShownNames(), shown);
}

TEST(LightFilter, SwitchesTheLightsOfAllObjectsThatAreStillThere) {
    Scene scene;
    LightFilterSettings settings;
    LightFilter filter(settings);
    const auto addLamp = [&]() -> Light& {
        SceneObject& lamp = scene.Create("Lamp");
        Light& light = lamp.CreateChild("Bulb").Add<Light>(LightType::Point);
        // The light sits on a child of an inactive object, and the filter has to find it there all
        // the same.
        lamp.SetActive(false);
        filter.OnStreamEvent({{}, lamp}, StreamEvent::Added);
        return light;
    };
    Light& kept = addLamp();
    Light& removed = addLamp();
    // The third lamp is destroyed without a removed event, so the filter still knows of it and
    // RefreshLights has to pass over it.
    addLamp().DestroyNow();
    // The settings have lights off at first, so adding a lamp is enough to switch its light off.
    EXPECT_FALSE(kept.IsEnabled());

    // The event names the lamp, which is the parent of the bulb, because that is the object that
    // was added.
    filter.OnStreamEvent({{}, removed.Owner().Parent()}, StreamEvent::Removed);
    settings.enableLights = true;
    filter.RefreshLights();
    EXPECT_TRUE(kept.IsEnabled());
    // A removed light is no longer the filter's concern and keeps its last state, which is off.
    EXPECT_FALSE(removed.IsEnabled());
}

} // namespace
} // namespace Quarn
