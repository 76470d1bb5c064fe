/*
 * Covers the parts around a remote call: retry delays, the retry loop, channel targets, headers,
 * logging and proxy settings. No server is contacted; lambdas stand in for the calls and record or
 * throw what a test needs. Delays are mostly read as numbers rather than waited for.
 */
#include "core/Uri.h"
#include "support/base/Eventually.h"
#include "support/platform/ScopedEnvironment.h"
#include "syncmodel/remote/GrpcUtils.h"
#include "syncmodel/remote/Logger.h"
#include "syncmodel/remote/ProxyInfo.h"
#include "syncmodel/remote/ServiceCallInvoker.h"

#include <gmock/gmock.h>

#include <atomic>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;

// Draws delays until the sequence ends or `most` are taken. The limit is tested first, so an
// endless sequence is not asked for one delay too many.
std::vector<long> Milliseconds(const RetryPolicy::RetryDelays& delays, std::size_t most = 100) {
    std::vector<long> taken;
    for (std::optional<RetryPolicy::Delay> delay; taken.size() < most && (delay = delays());)
        taken.push_back(delay->count());
    return taken;
}

TEST(RetryPolicy, BacksOffWithinItsBudget) {
    // Delays double up to the cap of 8 s. Another is given while the earlier ones total less than
    // 30 s: after five the sum is 23 s, so a sixth follows and brings it to 31 s. Calling the
    // policy again starts afresh.
    const auto capped = RetryPolicy::ExponentialBackoffWithJitter(1s, 8s, 30s, 0s, 0s);
    for (int call = 0; call < 2; ++call)
        EXPECT_THAT(Milliseconds(capped()), ElementsAre(1000, 2000, 4000, 8000, 8000, 8000));

    // Doubling works on the exact value and rounding comes after: 0.3, 0.6, 1.2, 2.4, 4.8 and 9.6
    // give 0, 1, 1, 2, 5 and 10.
    EXPECT_THAT(Milliseconds(RetryPolicy::ExponentialBackoffs(0.3ms), 6), ElementsAre(0, 1, 1, 2, 5, 10));
    // Without a cap, doubling one second leaves the range of the type well before the hundredth
    // delay.
    EXPECT_THROW(Milliseconds(RetryPolicy::ExponentialBackoffs(1s)), std::overflow_error);
    EXPECT_TRUE(Milliseconds(RetryPolicy::None()()).empty());
}

TEST(RetryPolicy, JitterIsAddedButNotCounted) {
    const auto delays =
        Milliseconds(RetryPolicy::ExponentialBackoffWithJitter(1s, RetryPolicy::Delay::max(), 1min, 20s, 21s)());
    // The bare delays of 1, 2, 4, 8, 16 and 32 s use up the minute after six. Were the jitter of
    // at least 20 s counted, three would do so.
    ASSERT_EQ(delays.size(), 6u);
    for (std::size_t index = 0; index < delays.size(); ++index)
        EXPECT_NEAR(delays[index] - (1000 << index), 20'500, 500);
}

TEST(GrpcUtils, RetriesOnlyTransientFailures) {
    // Delays of 1 ms against a budget of 3 ms allow exactly three retries, so four attempts.
    const auto threeRetries = RetryPolicy::ExponentialBackoffWithJitter(1ms, 1ms, 3ms, 0ms, 0ms);
    const std::tuple<grpc::StatusCode, const char*, bool> cases[] = {{grpc::UNAVAILABLE, "", true},
                                                                     {grpc::CANCELLED, "", true},
                                                                     {grpc::CANCELLED, "CANCELLED", false},
                                                                     {grpc::NOT_FOUND, "", false},
                                                                     {grpc::RESOURCE_EXHAUSTED, "", false}};
    for (const auto& [code, detail, isTransient] : cases) {
        const RpcException failure(code, detail);
        int attempts = 0;
        int lastRetry = 0;
        try {
            GrpcUtils::Retry(
                threeRetries,
                [&] {
                    ++attempts;
                    throw failure;
                },
                [&](int retry, auto&&...) { lastRetry = retry; }, {});
            ADD_FAILURE() << "No error";
        } catch (const RpcException& error) {
            EXPECT_EQ(error.StatusCode(), code);
            // Running out of retries changes the exception type but keeps the status code; a
            // failure that is not retried arrives as a plain `RpcException`.
            EXPECT_EQ(dynamic_cast<const RpcAbandonedException*>(&error) != nullptr, isTransient) << error.what();
        }
        EXPECT_EQ(attempts, isTransient ? 4 : 1) << failure.what();
        EXPECT_EQ(lastRetry, attempts - 1);
    }
}

TEST(GrpcUtils, CancellingEndsTheWaitBetweenAttempts) {
    const CancellationSource source;
    // The wait would last an hour, so the test ends soon only if the token interrupts it.
    source.CancelAfter(10ms);
    const auto fail = [] { throw RpcException(grpc::UNAVAILABLE, ""); };
    EXPECT_THROW(
        GrpcUtils::Retry(RetryPolicy::ExponentialBackoffWithJitter(1h, 1h, 1h, 0s, 0s), fail, nullptr, source.Token()),
        CancelledError);
}

TEST(GrpcUtils, DialsThePortThatTheSchemeMeans) {
    // For https without a port the target is the bare host, as gRPC then takes 443 itself. The
    // path is dropped, and an IPv6 address keeps its brackets.
    const std::pair<const char*, const char*> cases[] = {{"http://host:8080/path", "host:8080"},
                                                         {"http://host", "host:80"},
                                                         {"https://host/", "host"},
                                                         {"https://[::1]:8443", "[::1]:8443"}};
    for (const auto& [address, target] : cases)
        EXPECT_EQ(GrpcUtils::ChannelTarget(*Uri::Parse(address)), target);
}

TEST(ServiceCallInvoker, PutsTheHeadersInOrder) {
    const ScopedEnvironment trace("MORVANE_TRACE", "run-7");
    CallMetadata sent;
    // The inner call adds the token itself, which is why the authorization header comes last,
    // after the caller's own and the invoker's.
    const ServiceCallInvoker invoker(
        "APP", [&](CallMetadata& headers, auto&&) { sent = GrpcUtils::AddAuthorizationHeader(headers, "tok"); });

    invoker.CreateCall({}, {{"Mine", "1"}});

    EXPECT_THAT(sent, ElementsAre(Pair("Mine", "1"), Pair("X-Morvane-Trace", "run-7"),
                                  Pair("X-Morvane-ClientTrace", testing::MatchesRegex("[0-9a-f]{32}")),
                                  Pair("X-MorvaneModel-Version", "1.0.0.0"), Pair("X-Morvane-AppId", "APP"),
                                  Pair("Authorization", "Bearer tok")));
}

TEST(ServiceCallInvoker, AnUnsendableTokenFailsTheCallWithoutShowingIt) {
    // A header value can hold neither a line break nor, here, a letter outside ASCII. The error
    // text may end up in a log, so it must not quote the token.
    for (const char* token : {"secret\n", "secret-ü"}) {
        const ServiceCallInvoker invoker(
            "", [&](CallMetadata& headers, auto&&) { GrpcUtils::AddAuthorizationHeader(headers, token); });
        EXPECT_THAT([&] { invoker.CreateCall({}); },
                    testing::ThrowsMessage<RpcException>(testing::Not(testing::HasSubstr("secret"))));
    }
}

TEST(Logger, DeliversInOrderUntilTheReceiverIsRemoved) {
    struct Receiver final : ILogReceiver {
        std::string heard;
        std::atomic<int> count = 0;

        void LogReceived(Logger::Level, const std::string& message) override {
            heard += message;
            // Counted after the text is appended, so a reader that sees ten may read `heard`
            // without a lock.
            ++count;
        }
    } receiver;

    // Drains messages left by earlier tests before the receiver could hear them.
    Logger::Flush();
    Logger::AddReceiver(receiver);
    for (const char digit : std::string_view("0123456789"))
        Logger::Info({digit});
    EXPECT_TRUE(Eventually([&] { return receiver.count == 10; }));
    Logger::RemoveReceiver(receiver);
    Logger::Error("unheard");
    // Gives the last message time to arrive wrongly, so that its absence means something.
    Logger::Flush();

    EXPECT_EQ(receiver.heard, "0123456789");
}

TEST(ProxyInfo, PicksTheHttpProxyOfASetting) {
    // A bare address serves http too, and empty entries in a list are skipped. A setting that
    // names only https yields nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"proxy:80", "http://proxy:80"}, {"ftp=a:1;;http=http://b:2", "http://b:2"}, {"https=a:1", ""}, {"", ""}};
    for (const auto& [setting, proxy] : cases)
        EXPECT_EQ(ParseProxyServer(setting), proxy);
}

} // namespace
} // namespace Quarn
