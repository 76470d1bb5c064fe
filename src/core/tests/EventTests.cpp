/*
 * Puts events through handlers that unsubscribe, raise again, throw, destroy the event or race
 * with another thread, then checks that a handle notices the end of its target.
 */
#include "core/Event.h"
#include "core/Handle.h"
#include "core/Task.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;

TEST(Event, HandlersMayComeGoAndRaiseAgainDuringADelivery) {
    Event<int> event;
    std::vector<std::string> heard;
    Subscription first, second, late;
    first = event.Subscribe([&](int value) {
        heard.push_back("first " + std::to_string(value));
        // The handler goes on using its captures after this, so ending its own subscription must
        // not destroy the running closure.
        first.Reset();
        second.Reset();
        late = event.Subscribe([&](int lateValue) { heard.push_back("late " + std::to_string(lateValue)); });
        // The nested raise reaches only `late`, with 2. The outer delivery of 1 then skips
        // `second`, which has ended, and `late`, which joined after it began.
        event.Raise(value + 1);
    });
    second = event.Subscribe([&] { heard.emplace_back("second"); });
    event.Raise(1);
    EXPECT_THAT(heard, ElementsAre("first 1", "late 2"));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, SurvivesAThrowingHandlerAndItsOwnDestruction) {
    auto event = std::make_unique<Event<bool>>();
    int calls = 0;
    const auto disruptive = event->Subscribe([&](bool destroy) {
        if (!destroy)
            throw std::runtime_error("handler");
        event.reset();
    });
    const auto counting = event->Subscribe([&] { ++calls; });
    EXPECT_THROW(event->Raise(false), std::runtime_error);
    // The event dies inside its own delivery, which must then stop without touching it; both
    // subscriptions outlive it.
    event->Raise(true);
    EXPECT_EQ(calls, 0);
}

TEST(Event, NoHandlerRunsOnAnotherThreadOnceItsSubscriptionHasEnded) {
    ConcurrentEvent<> event;
    const CancellationSource stop;
    const auto raiser = RunTask([&] {
        while (!stop.IsCancelled())
            event.Raise();
    });
    for (int round = 0; round < 200; ++round) {
        int calls = 0;
        // `calls` is a plain local of this round, so `Reset` has to wait out a call running on the
        // raising thread.
        event.Subscribe([&calls] { ++calls; }).Reset();
        const int callsAtEnd = calls;
        event.Raise();
        EXPECT_EQ(calls, callsAtEnd);
    }
    // The raiser loops until this, so `Get` before it would block for ever.
    stop.Cancel();
    raiser.Get();
}

TEST(Handle, ReadsAsNoneOnceItsTargetIsGone) {
    struct Base : Trackable {
        int value = 3;
    };
    struct Derived : Base {};
    auto target = std::make_unique<Derived>();
    const Handle<Derived> derived(*target);
    const Handle<Base> base = derived;
    EXPECT_EQ(base->value, 3);
    EXPECT_NE(base, Handle<Base>());

    target.reset();
    EXPECT_FALSE(base);
    EXPECT_EQ(base, Handle<Base>());
    EXPECT_THROW(static_cast<void>(derived->value), MissingObjectError);
}

} // namespace
} // namespace Quarn
