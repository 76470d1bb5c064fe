/*
 * Drives the limiter and the counter directly with hand-made events, without a pipeline. The
 * fixture writes down what the limiter lets out as short texts, and `Frame` runs one update and
 * hands over the texts gathered since the last. Events given between two updates therefore meet in
 * the limiter's queue, where the tests check the budget, the merging and the order.
 */
#include "engine/scene/Scene.h"
#include "streaming/nodes/indicator/StreamCounter.h"
#include "streaming/nodes/limiter/StreamLimiter.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum StreamEvent;

class StreamLimiterTest : public testing::Test {
protected:
    StreamLimiterTest() {
        output.ConnectInput(receiver);
        // Uses the event's value as an index into the three signs, so an added "a" reads "+a" and
        // a removed one "-a". This relies on the enumerators running from 0 to 2 in that order.
        receiver.streamEvent = [this](const StreamLimiter::Record& record, StreamEvent event) {
            m_Received.push_back("+~-"[static_cast<int>(event)] + record.key.key.Name);
        };
        receiver.streamEnd = [this] { m_Received.emplace_back("end"); };
    }

    // Equal ids give equal keys, but each call makes a new instance. To send two events for the
    // same record, keep the result and pass it twice.
    static StreamLimiter::Record Fetched(const std::string& id) {
        const StreamKey key = StreamKey::FromSyncId<SyncObjectInstance>("source", id);
        return {key, {key, std::make_shared<SyncObjectInstance>(id, id), {}}};
    }

    std::vector<std::string> Frame() {
        limiter.Update(0);
        return std::exchange(m_Received, {});
    }

    StreamLimiterSettings settings;
    StreamInstanceOutput output;
    StreamInstanceInput receiver;
    StreamLimiter limiter{settings, output};

private:
    std::vector<std::string> m_Received;
};

TEST_F(StreamLimiterTest, ReleasesItsBudgetEachFrameAndTheEndAfterTheLast) {
    settings.m_Limit = 2;
    const auto cancelled = Fetched("x");
    limiter.OnStreamInstanceBegin();
    limiter.OnStreamInstanceEvent(cancelled, Added);
    for (const char* id : {"a", "b", "c"})
        limiter.OnStreamInstanceEvent(Fetched(id), Added);
    // Cancels an addition that is still queued, so "x" never comes out and uses up none of the
    // budget.
    limiter.OnStreamInstanceEvent(cancelled, Removed);
    limiter.OnStreamInstanceEnd();

    EXPECT_THAT(Frame(), ElementsAre("+a", "+b"));
    EXPECT_THAT(Frame(), ElementsAre("+c", "end"));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(StreamLimiterTest, MergesEventsOfTheSameRecordButLetsARebuildThrough) {
    const auto changed = Fetched("changed");
    const auto back = Fetched("back");
    limiter.OnStreamInstanceEvent(changed, Changed);
    limiter.OnStreamInstanceEvent(back, Removed);
    // Two separate records under one key: the old one goes and a new one comes, so both events
    // must pass. "back" is the same record both times, and its two events cancel out.
    limiter.OnStreamInstanceEvent(Fetched("rebuilt"), Removed);
    limiter.OnStreamInstanceEvent(Fetched("rebuilt"), Added);
    limiter.OnStreamInstanceEvent(back, Added);
    limiter.OnStreamInstanceEvent(changed, Removed);

    // "changed" keeps its place at the front, but its removal replaces the change.
    EXPECT_THAT(Frame(), ElementsAre("-changed", "-rebuilt", "+rebuilt"));
}

TEST_F(StreamLimiterTest, TheAdaptiveBudgetFollowsTheFrameTimeAndIsWaryWhileTheCameraMoves) {
    Scene scene;
    SceneObject& camera = scene.Create("Camera");
    settings.m_InstancesPerFrameLimiter =
        camera.Add<InstancesPerFrameLimiter>(camera, InstancesPerFrameLimiter::Settings{});
    const auto budgetAfter = [&](int frames, float frameTime, bool moving) {
        for (int frame = 0; frame < frames; ++frame) {
            camera.SetPosition(camera.Position() + (moving ? k_Right : Vec3(0)));
            scene.Step(frameTime);
        }
        return settings.Limit();
    };

    EXPECT_EQ(budgetAfter(5, 0.02f, true), 15);
    EXPECT_EQ(budgetAfter(1, 0.08f, false), 10);
    // From 10 to 40 in three steady frames is ten a frame. At that pace 30 more would give 340, so
    // the 200 below is the ceiling.
    EXPECT_EQ(budgetAfter(3, 0.04f, false), 40);
    EXPECT_EQ(budgetAfter(30, 0.04f, false), 200);
    // A single frame of movement takes the budget from the ceiling back down to 10.
    EXPECT_EQ(budgetAfter(1, 0.04f, true), 10);
}

TEST(StreamCounter, PublishesEachCountAndStartsAgainWithEachPass) {
    StreamCounterSettings settings;
    StreamCounter counter(settings);
    std::vector<std::string> added;
    std::vector<std::string> removed;
    Subscriptions listeners;
    listeners += settings.onAddedCountModified.Subscribe([&](const std::string& text) { added.push_back(text); });
    listeners += settings.onRemovedCountModified.Subscribe([&](const std::string& text) { removed.push_back(text); });

    for (const StreamEvent event : {Added, Added, Changed, Removed})
        counter.OnStreamEvent(event);
    counter.ResetCounts();
    counter.OnStreamEvent(Added);

    // Two additions give "1" and "2", the reset gives "0", and the next addition starts again at
    // "1". The changed event appears in neither list.
    EXPECT_THAT(added, ElementsAre("1", "2", "0", "1"));
    EXPECT_THAT(removed, ElementsAre("1", "0"));
}

} // namespace
} // namespace Quarn
