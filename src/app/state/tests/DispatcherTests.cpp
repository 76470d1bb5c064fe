/*
 * Checks the dispatcher's rules: order of calls, tokens, nested dispatches, middleware and
 * WaitFor. The fixture makes its own dispatcher the default, so the static Dispatch calls reach
 * callbacks registered on it, and those note their runs in a shared list that the tests compare.
 */
#include "app/state/actions/Dispatcher.h"

#include <gmock/gmock.h>

namespace Quarn {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

// Turns a function into middleware. The function may change the payload in place, and returning
// false stops the payload from going any further.
class Middleware final : public IMiddleware {
public:
    explicit Middleware(std::function<bool(Payload&)> apply) : m_Apply(std::move(apply)) {}
    bool Apply(Payload& payload) override { return m_Apply(payload); }

private:
    std::function<bool(Payload&)> m_Apply;
};

class DispatcherTest : public testing::Test {
protected:
    DispatcherTest() { Dispatcher::RegisterDefaultDispatcher(dispatcher); }

    std::string RegisterNamed(std::string name) {
        // The name is captured by copy because the callback outlives this call. The returned token
        // is id_ plus a running number, which lets the tests below name a callback by its place of
        // registration.
        return dispatcher.Register([this, name](const Payload&) { calls.push_back(name); });
    }

    Dispatcher dispatcher;
    std::vector<std::string> calls;
};

// Nothing unregisters the default by hand: the end of the inner scope is enough, and a later
// Dispatch throws instead of using the destroyed dispatcher.
TEST(DefaultDispatcher, IsGoneWithItsDispatcher) {
    {
        Dispatcher shortLived;
        Dispatcher::RegisterDefaultDispatcher(shortLived);
    }
    EXPECT_THAT([] { Dispatcher::Dispatch(ActionTypes::Login); },
                ThrowsMessage<DispatchError>(StrEq("No default dispatcher was registered.")));
}

TEST_F(DispatcherTest, CallsInOrderAndNeverReusesAToken) {
    EXPECT_EQ(RegisterNamed("first"), "id_1");
    EXPECT_EQ(RegisterNamed("second"), "id_2");
    dispatcher.Unregister("id_1");
    // The number goes on to 3 although id_1 is free again, so an old token can never come to mean
    // a newer callback.
    EXPECT_EQ(RegisterNamed("third"), "id_3");

    Dispatcher::Dispatch(ActionTypes::None);
    EXPECT_THAT(calls, ElementsAre("second", "third"));
}

TEST_F(DispatcherTest, SkipsACallbackThatLeftDuringTheDispatch) {
    // This callback is id_1 and runs first, so id_2 is removed while it is still waiting for its
    // turn in the same dispatch.
    dispatcher.Register([&](const Payload&) { dispatcher.Unregister("id_2"); });
    RegisterNamed("gone");
    Dispatcher::Dispatch(ActionTypes::None);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DispatcherTest, RefusesANestedDispatchAndWorksAfterwards) {
    dispatcher.Register([](const Payload& payload) {
        if (payload.ActionType == ActionTypes::Login)
            Dispatcher::Dispatch(ActionTypes::Logout);
    });
    RegisterNamed("after");

    EXPECT_THAT([] { Dispatcher::Dispatch(ActionTypes::Login); },
                ThrowsMessage<DispatchError>(StrEq("Cannot dispatch while dispatching")));
    // The exception passes out through the outer Dispatch, which must still clear its busy mark or
    // every later dispatch would be refused.
    EXPECT_FALSE(Dispatcher::IsBusy());
    Dispatcher::Dispatch(ActionTypes::Logout);
    // Only one entry, from the Logout: the failed Login ended before its second callback was
    // reached.
    EXPECT_THAT(calls, ElementsAre("after"));
}

TEST_F(DispatcherTest, MiddlewareReplacesOrDropsThePayload) {
    Middleware censor([](Payload& payload) {
        // The old text has to be read before the next line overwrites it.
        const bool passes = payload.As<std::string>() != "drop";
        payload.Data = "replaced";
        return passes;
    });
    Middleware witness([&](Payload& payload) {
        calls.push_back("witness " + payload.As<std::string>());
        return true;
    });
    // Middleware runs in the order of registration, so the witness sees what the censor left. The
    // subscriptions are declared after the middleware objects and therefore end before them.
    const Subscription first = Dispatcher::RegisterMiddleware(censor);
    const Subscription second = Dispatcher::RegisterMiddleware(witness);
    dispatcher.Register([&](const Payload& payload) { calls.push_back("store " + payload.As<std::string>()); });

    Dispatcher::Dispatch(ActionTypes::SetTheme, "drop");
    Dispatcher::Dispatch(ActionTypes::SetTheme, "keep");
    // For drop, neither the witness nor the store is called. For keep, both see the replaced text.
    EXPECT_THAT(calls, ElementsAre("witness replaced", "store replaced"));
}

TEST_F(DispatcherTest, WaitForRunsAnotherCallbackFirstAndOnlyOnce) {
    dispatcher.Register([&](const Payload&) {
        // The awaited callback runs inside this call, once in spite of the repeated token, and the
        // dispatch does not run it again when its turn comes.
        dispatcher.WaitFor({"id_2", "id_2"});
        calls.push_back("waiter");
        // The waiter is id_1 itself and has not finished, so waiting for it could never end. An
        // unknown token such as id_9 is a different error, std::out_of_range.
        EXPECT_THAT([&] { dispatcher.WaitFor({"id_1"}); },
                    ThrowsMessage<DispatchError>(
                        StrEq("Dispatcher WaitFor: circular dependency detected while waiting for id_1")));
        EXPECT_THROW(dispatcher.WaitFor({"id_9"}), std::out_of_range);
    });
    RegisterNamed("awaited");

    Dispatcher::Dispatch(ActionTypes::None);
    EXPECT_THAT(calls, ElementsAre("awaited", "waiter"));
    EXPECT_THAT([&] { dispatcher.WaitFor({"id_2"}); },
                ThrowsMessage<DispatchError>(StrEq("Must be handled when dispatching")));
}

} // namespace

} // namespace Quarn
