/*
 * Checks the order in which the event hub delivers messages, how it copes with failing or endless
 * handlers, and how the auto-reset event spends its signals. Handlers write to a local list or
 * counter as they run, so the entries show who was called and when. The expectations follow
 * straight after Broadcast, so delivery has to be finished when the outermost call returns.
 */
#include "streaming/runtime/AsyncAutoResetEvent.h"
#include "streaming/runtime/EventHub.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;

struct Ping {
    int number = 0;
};
struct Pong {};

TEST(EventHub, AMessageReachesEveryoneBeforeTheAnswerToIt) {
    EventHub hub;
    std::vector<std::string> heard;
    Subscriptions group;
    group += hub.Subscribe<Ping>([&](const Ping&) {
        // This nested broadcast has to wait in line: delivered at once, "answer" would come before
        // "first".
        hub.Broadcast(Pong{});
        heard.emplace_back("first");
    });
    group += hub.Subscribe<Pong>([&](const Pong&) { heard.emplace_back("answer"); });
    group += hub.Subscribe<Ping>([&](const Ping&) { heard.emplace_back("second"); });

    hub.Broadcast(Ping{});
    group.Clear();
    hub.Broadcast(Ping{});

    EXPECT_THAT(heard, ElementsAre("first", "second", "answer"));
}

TEST(EventHub, AHandlerThatFailsOrUnsubscribesCostsNobodyElseTheMessage) {
    EventHub hub;
    std::vector<int> heard;
    Subscription first;
    Subscription second;
    first = hub.Subscribe<Ping>([&](const Ping&) {
        // The handler drops its own subscription while it is running, then the next one's, then
        // throws. A -1 in the list would mean that second was still called after its reset.
        first.Reset();
        second.Reset();
        throw std::runtime_error("handler failed");
    });
    second = hub.Subscribe<Ping>([&](const Ping&) { heard.push_back(-1); });
    const Subscription third = hub.Subscribe<Ping>([&](const Ping& ping) { heard.push_back(ping.number); });

    hub.Broadcast(Ping{7});

    EXPECT_THAT(heard, ElementsAre(7));
}

TEST(EventHub, AnEndlessExchangeIsBrokenOffAndTheHubGoesOn) {
    EventHub hub;
    int deliveries = 0;
    Subscription echo = hub.Subscribe<Ping>([&](const Ping& ping) {
        ++deliveries;
        // Each delivery causes another, so the hub has to stop the chain itself. It throws from
        // the outer Broadcast after 100 deliveries.
        hub.Broadcast(ping);
    });

    EXPECT_THROW(hub.Broadcast(Ping{}), std::runtime_error);
    EXPECT_EQ(deliveries, 100);

    echo = hub.Subscribe<Pong>([&](const Pong&) { ++deliveries; });
    // The count moves from 100 to 101, so no Ping left over from the broken exchange is delivered
    // here.
    hub.Broadcast(Pong{});
    EXPECT_EQ(deliveries, 101);
}

TEST(AsyncAutoResetEvent, StoresOneSignalAndSpendsNoneOnACancelledWaiter) {
    AsyncAutoResetEvent event;
    event.Set();
    // The second Set adds nothing. Were two signals stored, the wait that is to be cancelled would
    // complete at once.
    event.Set();
    EXPECT_TRUE(event.WaitAsync().Succeeded());

    const CancellationSource source;
    const Task<> cancelled = event.WaitAsync(source.Token());
    const Task<> next = event.WaitAsync();
    const Task<> last = event.WaitAsync();
    EXPECT_FALSE(cancelled.IsDone());
    source.Cancel();
    event.Set();

    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_TRUE(next.Succeeded());
    EXPECT_FALSE(last.IsDone());
}

} // namespace
} // namespace Quarn
