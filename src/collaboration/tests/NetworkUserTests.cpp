/*
 * Drives a NetworkUser's rotation and position interpolators by hand, without a connection, on
 * both the sending and the receiving side. Time and frame length are passed to Update as plain
 * numbers, so the results do not depend on the real clock.
 */
#include "collaboration/netcode/NetworkUser.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/base/LogCapture.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

// The user is created from the scene and the client, so both are declared above it. The scene
// holds the component; the fixture keeps only a reference.
struct NetworkUserTest : ::testing::Test {
    Scene scene;
    Netcode::NetcodeClient client;
    NetworkUser& user = scene.Create("User").Add<NetworkUser>(client, 1, "ada");
};

TEST_F(NetworkUserTest, TheOwnerSendsARotationOnlyWhenItTurnedFarEnoughAndNotTooOften) {
    std::vector<Quat> sent;
    const auto send = [&](const std::string&, const Quat& q) { sent.push_back(q); };
    const auto yaw = [](float degrees) { return FromEuler({0, degrees, 0}); };

    ASSERT_TRUE(user.rotations.SetValue("rotation", yaw(0), true));
    user.rotations.Update(true, 0.0, 0, send);
    ASSERT_EQ(sent.size(), 1u) << "the first value goes out at once";

    // Turning to 5 degrees at 2.01 s is far enough but only 0.01 s after the last send, below the
    // 0.05 s interval. The value stays pending and goes out at 2.06 s; at 3.0 s nothing has
    // changed, so nothing is sent.
    struct Step {
        double time;
        float degrees;
        bool goesOut;
    };
    // The minimum change is 0.15 degrees since the last value sent, and at most 20 values go out a second.
    for (const Step& step : {Step{1.0, 0.1f, false}, Step{2.0, 0.2f, true}, Step{2.01, 5.0f, false},
                             Step{2.06, 5.0f, true}, Step{3.0, 5.0f, false}}) {
        user.rotations.SetValue("rotation", yaw(step.degrees), true);
        const size_t before = sent.size();
        user.rotations.Update(true, step.time, 0, send);
        EXPECT_EQ(sent.size() > before, step.goesOut) << step.degrees << " degrees at " << step.time << " s";
    }
}

TEST_F(NetworkUserTest, AReceiverJumpsToAFarTargetAndEasesToANearOneInOneSendInterval) {
    std::vector<Vec3> shown;
    Subscription showing = user.OnValueChange.Subscribe(
        [&](NetworkUser&, const std::string&, const NetworkValue& v) { shown.push_back(std::get<Vec3>(v)); });
    const auto noSend = [](const std::string&, const Vec3&) { FAIL() << "a receiver sends nothing"; };

    user.positions.ApplyValue("position", {0, 0, 0}, 0);
    ASSERT_EQ(user.GetValue("position"), NetworkValue(Vec3(0, 0, 0)));

    user.positions.ApplyValue("position", {12, 0, 0}, 1);
    user.positions.Update(false, 1, 0.001f, noSend);
    EXPECT_EQ(user.GetValue("position"), NetworkValue(Vec3(12, 0, 0))) << "beyond the snap distance";

    user.positions.ApplyValue("position", {12, 0, 8}, 2);
    // Half of the 0.05 s send interval covers half of the 8 units, so z is 4; the second half
    // reaches the target exactly.
    user.positions.Update(false, 2, 0.025f, noSend);
    const Vec3 halfway = std::get<Vec3>(*user.GetValue("position"));
    EXPECT_NEAR(halfway.z, 4, 1e-4f);
    user.positions.Update(false, 2, 0.025f, noSend);
    EXPECT_EQ(user.GetValue("position"), NetworkValue(Vec3(12, 0, 8)));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), Vec3(12, 0, 8));
}

TEST_F(NetworkUserTest, AVectorForAKeyThatTheInterpolatorLacksNeedsADescriptor) {
    LogCapture log;
    // The key was never applied to the interpolator, so the value is dropped with a log message
    // instead of creating the entry.
    user.SetValue("position", Vec3(1, 2, 3), false);
    EXPECT_FALSE(user.GetValue("position").has_value());
    EXPECT_TRUE(log.Contains("Trying to set key position of type vector. But there is no descriptor for that type."));
}

} // namespace
} // namespace Quarn
