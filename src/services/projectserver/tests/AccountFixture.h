#pragma once

#include "engine/scene/Scene.h"
#include "services/projectserver/ProjectServer.h"
#include "support/base/Eventually.h"
#include "support/base/LogCapture.h"
#include "support/platform/TestPlatform.h"
#include "support/services/TestServices.h"

#include <gmock/gmock.h>

namespace Quarn {

/// A device that is set up for the local services, and a scene to run frames in.
class AccountFixture : public testing::Test {
protected:
    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            platform.Update();
            scene.Step(0.02f);
        }
    }

    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition) {
        return Eventually(condition, [this] { Step(); });
    }

    /// Runs frames until there are that many entries in `heard`, and takes them.
    std::vector<std::string> Hear(std::size_t count = 1) {
        EXPECT_TRUE(StepUntil([&] { return heard.size() >= count; }));
        return std::exchange(heard, {});
    }

    /// Notes each raise of an event in `heard`, as the text that `describe` makes of it.
    template <class... Args, class Describe>
    void Note(Event<Args...>& event, Describe describe) {
        m_Noting += event.Subscribe([=, this](const Args&... args) { heard.push_back(describe(args...)); });
    }

    LogCapture log;
    TestServices services{{.machineName = "this-device"}};
    TestPlatform platform;
    ProjectServer server{ConnectedPlatform()};
    Scene scene;
    std::vector<std::string> heard;

private:
    const Platform& ConnectedPlatform() {
        platform.device.machineName = "this-device";
        services.Connect(platform);
        return platform;
    }

    Subscriptions m_Noting;
};

} // namespace Quarn
