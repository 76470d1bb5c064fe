#include "engine/render/ImageCodec.h"
#include "engine/render/Primitives.h"
#include "engine/xr/XRDisplay.h"
#include "platform/Environment.h"
#include "support/base/LogCapture.h"
#include "support/engine/PixelTest.h"
#include "support/platform/ScopedEnvironment.h"
#include "support/xr/TestXRRuntime.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Quarn {
namespace {

class XRSystemTest : public PixelTest {
protected:
    explicit XRSystemTest(bool validate = false) {
        // The runtime object outlives a single test, so what an earlier one set must be cleared
        // first. `xr` is already constructed here, which is early enough because the runtime is
        // loaded by `Initialize`.
        runtime.Reset();
        TestXR::Runtime::Select(validate);
    }
    // The displays that a test adds hold on to `xr`, so they go before it does.
    ~XRSystemTest() override { engine.GetScene().Clear(); }

    /// A frame at 50 Hz, drawn.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.RunFrame(0.02f);
    }

    TestXR::Runtime& runtime = TestXR::Runtime::Get();
    XRSystem xr;
};

class XRInstanceTest : public XRSystemTest {
protected:
    XRInstanceTest() : XRSystemTest(true) {}
};

TEST_F(XRInstanceTest, LoadsAndLetsGoOfTheRuntimeAgainAndAgain) {
    for (int round = 0; round < 3; ++round) {
        // An assertion that ends the test, since the next line dereferences `Facts()`, which is
        // empty when initialising fails.
        ASSERT_TRUE(xr.Initialize("Viewer"));
        const XRRuntimeFacts facts = *xr.Facts();
        EXPECT_EQ(facts.runtimeName, "Morvane test runtime");
        EXPECT_EQ(facts.runtimeVersion, "0.1.2");
        EXPECT_EQ(facts.apiVersion, "1.0.20");
        EXPECT_EQ(facts.enabledExtensions, (std::vector<std::string>{"XR_KHR_opengl_es_enable", "XR_MNDX_egl_enable"}));
        EXPECT_EQ(runtime.applicationName, "Viewer");
        xr.Deinitialize();
        EXPECT_EQ(runtime.instancesAlive, 0);
        EXPECT_FALSE(xr.Facts());
    }
}

TEST_F(XRInstanceTest, FindsNothingWithoutARuntimeOrHeadset) {
    {
        // The inner block limits the override to this first case, so the headset case below does
        // not fail merely for want of a runtime.
        ScopedEnvironment missing("XR_RUNTIME_JSON", "/nonexistent/runtime.json");
        EXPECT_FALSE(xr.Initialize("Viewer"));
    }
    runtime.headsetConnected = false;
    EXPECT_FALSE(xr.Initialize("Viewer"));
    EXPECT_FALSE(xr.IsInitialized());
    // Finding no headset comes after an instance exists, so the failing path has to destroy it
    // too.
    EXPECT_EQ(runtime.instancesAlive, 0);
    EXPECT_FALSE(xr.StartSession(0.01f, 100));
}

TEST_F(XRSystemTest, StartsAndStopsSessionsAgainAndAgain) {
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(xr.Initialize("Viewer"));
        ASSERT_TRUE(xr.StartSession(0.01f, 100));
        EXPECT_EQ(runtime.sessionsAlive, 1);
        EXPECT_TRUE(xr.IsSessionRunning());
        xr.StopSession();
        // Checked before `Deinitialize`, so that it is `StopSession` itself that must have
        // destroyed the session.
        EXPECT_EQ(runtime.sessionsAlive, 0);
        xr.Deinitialize();
        EXPECT_EQ(runtime.instancesAlive, 0);
        EXPECT_FALSE(xr.Facts());
    }
}

TEST_F(XRSystemTest, RunsFramesThroughTheSessionStatesAndShowsBothEyes) {
    ASSERT_TRUE(xr.Initialize("Viewer"));
    ASSERT_TRUE(xr.StartSession(0.01f, 100));
    // Starting at height 0 means the 1.6 expected at the end can come only from the head's pose.
    camera.Owner().SetPosition({0, 0, 0});
    camera.Owner().Add<XRDisplay>(xr);
    // A red cube just left of the middle of the room, 2 m ahead at eye height.
    Add(Primitives::Cube(), Flat(Color{1, 0, 0, 1}), {{-0.05f, 1.6f, 2}, {1, 0, 0, 0}, Vec3(0.2f)});
    runtime.head = {{0, 1.6f, 0}, {1, 0, 0, 0}};
    Step(3);
    EXPECT_EQ(xr.State(), XRSessionState::Focused);
    EXPECT_GE(runtime.framesEnded, 2);
    ASSERT_EQ(runtime.eyeImages.size(), 2u);
    const TestXR::EyeImage& left = runtime.eyeImages[0];
    const TestXR::EyeImage& right = runtime.eyeImages[1];
    EXPECT_EQ(left.width, 64);
    EXPECT_EQ(left.height, 48);
    EXPECT_NE(left.pixels, right.pixels) << "the eyes stand apart, so they see the cube at different places";
    if (const auto folder = ReadEnvironment("MORVANE_PICTURES")) {
        Image both(left.width * 2, left.height);
        for (int eye = 0; eye < 2; ++eye) {
            const TestXR::EyeImage& image = runtime.eyeImages[static_cast<size_t>(eye)];
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    // Four bytes a pixel, rows without padding: in an image 64 wide, x = 3, y = 2
                    // starts at byte (2 * 64 + 3) * 4 = 524.
                    const uint8_t* p = &image.pixels[static_cast<size_t>(y * image.width + x) * 4];
                    // The second eye is shifted by one image width, so its column 3 lands in
                    // column 67.
                    both.At(eye * image.width + x, y) = {p[0], p[1], p[2], p[3]};
                }
        }
        std::ofstream(*folder + "/eyes.png", std::ios::binary) << EncodePng(both);
    }
    const auto redCount = [](const TestXR::EyeImage& image) {
        int count = 0;
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            count += image.pixels[i] > 200 && image.pixels[i + 1] < 50;
        return count;
    };
    EXPECT_GT(redCount(left), 0);
    EXPECT_GT(redCount(right), 0);
    // The head's height arrives on the camera, which stands on the floor of the room.
    EXPECT_NEAR(camera.Owner().Position().y, 1.6f, 1e-4f);

    // The runtime asks for the end here; the test never calls `StopSession`, so stepping the
    // engine must both stop the session and empty the camera's eyes.
    runtime.exitRequested = true;
    Step(2);
    EXPECT_FALSE(xr.IsSessionRunning());
    EXPECT_TRUE(camera.eyes.empty());
}

TEST_F(XRSystemTest, ConvertsPosesAndReadsTheBoundProfilesButtons) {
    runtime.interactionProfile = "/interaction_profiles/valve/index_controller";
    ASSERT_TRUE(xr.Initialize("Viewer"));
    ASSERT_TRUE(xr.StartSession(0.01f, 100));
    // A quarter turn to the left about up, in the runtime's right-handed space.
    runtime.rightHand = {{0.3f, 1.1f, -0.5f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))};
    runtime.inputs["/user/hand/right/input/trigger"] = 1;
    runtime.inputs["/user/hand/right/input/a"] = 1;
    xr.BeginFrame();
    xr.EndFrame(std::nullopt);
    // The second frame stays open while the device is read, and is ended at the bottom of the
    // test.
    xr.BeginFrame();
    const XRDeviceState& hand = xr.Device(XRNode::RightHand);
    EXPECT_EQ(hand.name, "/interaction_profiles/valve/index_controller");
    EXPECT_TRUE(hand.isTracked);
    EXPECT_NEAR(glm::distance(hand.position, Vec3(0.3f, 1.1f, 0.5f)), 0, 1e-5f);
    // Turned left in theirs is turned left in ours: forward goes to -X.
    EXPECT_NEAR(glm::distance(hand.rotation * k_Forward, Vec3(-1, 0, 0)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(hand.trigger, 1);
    EXPECT_TRUE(hand.primaryButton);
    EXPECT_FALSE(hand.secondaryButton);
    EXPECT_FLOAT_EQ(xr.Device(XRNode::LeftHand).trigger, 0);
    xr.EndFrame(std::nullopt);
}

TEST_F(XRSystemTest, WithoutFocusTheHandsReadAsReleasedAndUntracked) {
    ASSERT_TRUE(xr.Initialize("Viewer"));
    EXPECT_EQ(xr.Facts()->pluginVersion, MORVANE_VERSION_TEXT);
    ASSERT_TRUE(xr.StartSession(0.01f, 100));
    // A click is on or off, yet it is read through `trigger`, where pressed counts as 1.
    runtime.inputs["/user/hand/right/input/select/click"] = 1;
    const auto frame = [&] {
        xr.BeginFrame();
        xr.EndFrame(std::nullopt);
    };
    frame();
    frame();
    // Without this, the check for released hands below could pass simply because the press had
    // never arrived.
    ASSERT_FLOAT_EQ(xr.Device(XRNode::RightHand).trigger, 1);

    // The system menu opens over the trigger still held.
    runtime.focused = false;
    frame();
    frame();
    EXPECT_EQ(xr.State(), XRSessionState::Visible);
    for (const XRNode hand : {XRNode::LeftHand, XRNode::RightHand}) {
        const XRDeviceState& device = xr.Device(hand);
        // Compares the whole state with a default one, so pose, stick and buttons must be reset as
        // well; the name is copied over because it may stay bound.
        EXPECT_EQ(device, XRDeviceState{.name = device.name});
    }

    runtime.focused = true;
    frame();
    frame();
    EXPECT_EQ(xr.State(), XRSessionState::Focused);
    // The input was never cleared, so a trigger still held reads as pressed again once focus
    // returns.
    EXPECT_FLOAT_EQ(xr.Device(XRNode::RightHand).trigger, 1);
    EXPECT_TRUE(xr.Device(XRNode::RightHand).isTracked);
}

TEST(XRConversionTest, MirrorsTheDepthAxis) {
    EXPECT_EQ(FromXRPosition(1, 2, 3), Vec3(1, 2, -3));
    const Quat q = FromXRRotation(0.1f, 0.2f, 0.3f, 0.9f);
    // Arguments go in as x, y, z, w but `Quat` takes w first. Exact equality holds because the
    // conversion only reorders and negates, without rounding.
    EXPECT_EQ(q, Quat(0.9f, -0.1f, -0.2f, 0.3f));
}

} // namespace
} // namespace Quarn
