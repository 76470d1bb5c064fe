/*
 * Follows results, errors and cancellation through tasks, continuations, combined tasks and linked
 * tokens, with long time limits where a failure would otherwise hang.
 */
#include "core/Task.h"

#include <gtest/gtest.h>

#include <latch>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

TEST(Task, CarriesAResultOrAChainOfCauses) {
    // The continuation is given the finished task, not its value, so an error would surface at its
    // `Get`.
    const auto doubled = RunTask([] { return 21; }).Then([](const Task<int>& half) { return half.Get() * 2; });
    EXPECT_EQ(doubled.Get(), 42);

    const auto failing = RunOnThread("failing", [] {
        try {
            throw std::out_of_range("cause");
        } catch (...) {
            // Must be thrown inside the handler, where the current exception is still there to be
            // nested as the cause.
            std::throw_with_nested(std::runtime_error("effect"));
        }
    });
    const auto all = WhenAll({doubled, failing});
    EXPECT_THROW(all.Get(), AggregateError);
    EXPECT_TRUE(all.IsFaulted());
    EXPECT_EQ(DescribeError(all.Error()), "effect: cause");
    EXPECT_TRUE(ErrorAs<std::out_of_range>(InnermostError(all.Error())));
}

// No task can end until all 150 run at once, so a pool with a fixed smaller number of threads
// would time out here.
TEST(Task, TasksThatAllBlockDoNotStarveEachOther) {
    constexpr int k_Count = 150;
    const auto everyone = std::make_shared<std::latch>(k_Count);
    std::vector<Task<>> tasks;
    for (int index = 0; index < k_Count; ++index)
        tasks.push_back(RunTask([everyone] { everyone->arrive_and_wait(); }));
    EXPECT_TRUE(WhenAll(tasks).Wait(60s));
}

TEST(Task, WhenAnyNamesTheFirstToEnd) {
    const CancellationSource stop;
    // Adding the longest duration to the current time would overflow, so it has to be handled as a
    // wait without end.
    const auto endless = Delay(Duration::max(), stop.Token());
    EXPECT_EQ(WhenAny({endless, Delay(1ms)}).Get(), 1u);
    // Losing to the other task does not end this one; only its token does.
    EXPECT_FALSE(endless.Wait(1ms));
    stop.Cancel();
    EXPECT_TRUE(WhenAll({endless}).IsCancelled());
}

TEST(Cancellation, ReachesSleepersWaitersAndCallbacksThroughLinksAndTimers) {
    const CancellationSource parent;
    // The linked source is a temporary, so the token alone must keep the link to the parent
    // working.
    const CancellationToken child = CancellationSource(parent.Token()).Token();
    const TaskSource<> called;
    const auto kept = child.OnCancel([called] { called.SetResult(); });
    child.OnCancel([] { ADD_FAILURE() << "called after its subscription ended"; }).Reset();

    parent.CancelAfter(5ms);
    EXPECT_THROW(child.Sleep(Duration::max()), CancelledError);
    EXPECT_THROW(TaskSource<>().GetTask().Wait(child), CancelledError);
    // Waits instead of looking at once, since the callback need not have run before the sleeper
    // woke.
    EXPECT_TRUE(called.GetTask().Wait(60s));

    const CancellationSource untouched;
    // Cancellation passes from parent to child, never back.
    CancellationSource(untouched.Token()).Cancel();
    EXPECT_FALSE(untouched.IsCancelled());
}

} // namespace
} // namespace Quarn
