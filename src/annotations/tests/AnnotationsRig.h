#pragma once

#include "annotations/client/AnnotationClient.h"
#include "app/state/AnnotationsUtils.h"
#include "core/ConcurrentQueue.h"
#include "platform/http/HttpClient.h"
#include "support/base/Eventually.h"
#include "support/services/TestServices.h"

#include <gtest/gtest.h>

namespace Quarn {

/// The local services, an HTTP client and a main thread driven by hand. Retries wait no time but are recorded.
class AnnotationsRig : public testing::Test {
protected:
    static constexpr std::string_view k_Project = "tower";

    AnnotationsRig() { services.annotations.SetPollHold(std::chrono::milliseconds(300)); }

    void Frame() {
        http->Update();
        for (auto& work : mainThread->TakeAll())
            work();
    }

    [[nodiscard]] bool Until(const std::function<bool()>& condition) {
        return Eventually(condition, [this] { Frame(); });
    }

    /// Runs frames for a while, for tests that something does not happen.
    void RunFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Runs frames until the task is done, and returns it.
    template <class T>
    Task<T> Await(Task<T> task) {
        EXPECT_TRUE(Until([&] { return task.IsDone(); }));
        return task;
    }

    std::shared_ptr<AnnotationClient> MakeClient(const std::string& userId = "ada",
                                                 std::string projectId = std::string(k_Project)) {
        auto client = std::make_shared<AnnotationClient>(
            services.web.Address(), std::string(AnnotationsUtils::k_CloudServerId), std::move(projectId), http, delay);
        client->Token = services.accounts.IssueToken(userId);
        return client;
    }

    /// The calls received whose verb and path start so, as "GET /api/servers".
    std::vector<ReceivedCall> Calls(std::string_view start) const { return services.calls.Received(start); }

    std::string FeedPath() const {
        return "GET /api/servers/" + std::string(AnnotationsUtils::k_CloudServerId) + "/projects/" +
               std::string(k_Project) + "/notifications/lp";
    }

    TestServices services;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
    std::shared_ptr<WorkQueue> mainThread = std::make_shared<WorkQueue>();
    std::vector<Duration> waits;
    /// Retries at the next frame, and remembers how long they were to wait.
    DelayedCall delay = [this](Duration wait, std::function<void()> callback) {
        waits.push_back(wait);
        mainThread->Push(std::move(callback));
        return Subscription();
    };
};

} // namespace Quarn
