/*
 * Drives the memory cleaner and the memory tracker through a bootstrapper with a fake platform and
 * a manual clock. A test sets the reserved memory or advances time, ticks one frame, and compares
 * the events that the hub delivered. The tracker tests use the same clock for the age of cached
 * items and record each value passed to the destroy callback.
 */
#include "streaming/runtime/MorvaneBootstrapper.h"
#include "support/platform/TestPlatform.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using enum MemoryLevel;

constexpr std::int64_t k_MiB = MemoryCleaner::k_Megabytes;

class MemoryTest : public testing::Test {
protected:
    MemoryTest() {
        hook.Start();
        listeners += hub.Subscribe<MemoryLevelChanged>([this](const auto& event) { levels.push_back(event.Level); });
    }

    // The clock moves before the tick, so the tick already sees the new time.
    void Frame(Duration length = 16ms) {
        time->Advance(length);
        hook.Tick();
    }

    /// The least that the process can hold for the statistics to reach the total.
    void SetTotal(std::int64_t total) {
        // Undoes the factor 1.3 that the statistics apply. Rounding up keeps the product from
        // falling short: for a total of 10, 8 gives 10.4 where 7 would give 9.1.
        platform.fake->memory.reserved = static_cast<std::int64_t>(std::ceil(static_cast<double>(total) / 1.3));
    }

    // The order of these members matters: the hook is built from the platform and the clock, and
    // the hub refers into the hook. The listeners come last, so they are destroyed first, while
    // the hub still exists.
    TestPlatform platform;
    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
    MorvaneBootstrapper hook{&platform, time};
    EventHub& hub = hook.services.eventHub;
    std::vector<MemoryLevel> levels;
    Subscriptions listeners;
};

TEST_F(MemoryTest, ThresholdsLeaveTheSystemItsShareOfTheBudget) {
    MemoryThresholdChanged last;
    listeners += hub.Subscribe<MemoryThresholdChanged>([&](const auto& event) { last = event; });

    // The high thresholds are 1216, 2048 and 3072 MiB, which leaves 832, 1024 and 1024 MiB aside.
    // Medium is 80 percent of high, rounded to single precision: 1717986918.4 becomes 1717986944.
    const std::int64_t cases[][3] = {{2048, 1'275'068'416, 1'020'054'720},
                                     {3072, 2'147'483'648, 1'717'986'944},
                                     {4096, 3'221'225'472, 2'576'980'480}};
    for (const auto& [megabytes, high, medium] : cases) {
        hook.systems.memoryCleaner.SetMaxMemory(megabytes * k_MiB);
        EXPECT_EQ(last.HighMemoryThreshold, high);
        EXPECT_EQ(last.MediumMemoryThreshold, medium);
    }
    hook.systems.memoryCleaner.RemoveMaxMemory();
    EXPECT_EQ(last.HighMemoryThreshold, 7168 * k_MiB);
}

TEST_F(MemoryTest, EachChangeOfLevelIsAnnouncedOnce) {
    hook.systems.memoryCleaner.SetMaxMemory(4096 * k_MiB);
    // Six totals give five events, since 1 and 2 MiB are both Low. Exactly 3072 MiB, the high
    // threshold, is still Medium, and two bytes more make it High.
    for (const std::int64_t total : {k_MiB, 2 * k_MiB, 3072 * k_MiB, 3072 * k_MiB + 2, 4097 * k_MiB, k_MiB}) {
        SetTotal(total);
        Frame();
    }
    EXPECT_THAT(levels, ElementsAre(Low, Medium, High, Critical, Low));
}

TEST_F(MemoryTest, TheSystemsWarningIsCriticalUntilTheNextMeasurement) {
    Frame();
    platform.events->lowMemory.Raise();
    // The level changes as soon as the warning is raised, without a frame in between.
    EXPECT_EQ(hook.systems.memoryCleaner.Level(), Critical);
    Frame();
    EXPECT_THAT(levels, ElementsAre(Low, Critical, Low));
}

TEST_F(MemoryTest, ThePeriodicEventWaitsForMoreThanASecond) {
    std::vector<MemoryLevel> heard;
    listeners += hub.Subscribe<PeriodicMemoryEvent>([&](const auto& event) { heard.push_back(event.Level); });
    // Exactly one second is not enough. The next frame brings the time to 1.016 s and sends the
    // event, and the one after it is silent again.
    Frame(1s);
    EXPECT_TRUE(heard.empty());
    Frame();
    Frame();
    EXPECT_THAT(heard, ElementsAre(Low));
}

class MemoryTrackerTest : public MemoryTest {
protected:
    const std::string a = "a";
    const std::string b = "b";
    std::vector<int> destroyed;
    MemoryTracker& tracker = hook.services.memoryTracker;
    const MemoryTracker::Handle<std::string, int> cache =
        tracker.CreateCache<std::string, int>([this](int value) { destroyed.push_back(value); });
};

TEST_F(MemoryTrackerTest, AnItemIsActiveUntilItsLastHolderReleasesIt) {
    tracker.Set(cache, a, 1);
    tracker.SetAndAcquire(cache, a, 2);
    EXPECT_EQ(tracker.Acquire(cache, a), 2);
    // Replacing the value keeps both holders, so it takes two releases to make the item inactive.
    // The replaced values 1 and 2 never reach the destroy callback.
    tracker.Set(cache, a, 3);

    EXPECT_TRUE(tracker.TryRelease(cache, a));
    tracker.ClearInactiveItems(cache);
    EXPECT_THAT(tracker.GetActiveItems(cache), ElementsAre(3));

    EXPECT_TRUE(tracker.TryRelease(cache, a));
    EXPECT_FALSE(tracker.TryRelease(cache, a));
    EXPECT_THAT(tracker.GetInactiveItems(cache), ElementsAre(3));
    EXPECT_TRUE(destroyed.empty());

    tracker.Acquire(cache, a);
    tracker.ReleaseAndDestroy(cache, a);
    EXPECT_THAT(destroyed, ElementsAre(3));
    EXPECT_FALSE(tracker.ContainsKey(cache, a));
}

TEST_F(MemoryTrackerTest, AgeCountsFromTheRelease) {
    tracker.AddAndAcquire(cache, a, 1);
    tracker.AddAndAcquire(cache, b, 2);
    Frame(10s);
    tracker.Release(cache, a);
    Frame(100ms);
    tracker.Release(cache, b);
    Frame(4900ms);

    // At 15 s, a was released 5 s ago and b 4.9 s ago, so an age equal to the limit is old enough.
    // Counted from the time they were added, both would go.
    tracker.ClearInactiveItemsOlderThan(cache, 5s);

    EXPECT_THAT(destroyed, ElementsAre(1));
    EXPECT_TRUE(tracker.ContainsKey(cache, b));
}

TEST_F(MemoryTrackerTest, MisuseIsRefusedAndADestroyedCacheFreesEverything) {
    tracker.AddAndAcquire(cache, a, 1);
    tracker.Set(cache, b, 2);
    EXPECT_THROW(tracker.AddAndAcquire(cache, b, 3), std::logic_error);
    // Release throws for an item without a holder, where TryRelease returns false.
    EXPECT_THROW(tracker.Release(cache, b), std::logic_error);
    EXPECT_THROW(tracker.Acquire(cache, std::string("c")), std::logic_error);

    // Destroys the held item a as well as the idle b. The refused value 3 was never taken in, so
    // it is not among the destroyed ones.
    tracker.DestroyCache(cache);

    EXPECT_THAT(destroyed, UnorderedElementsAre(1, 2));
    EXPECT_THROW(tracker.ContainsKey(cache, a), std::logic_error);
}

} // namespace
} // namespace Quarn
