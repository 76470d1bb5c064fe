/*
 * Runs the simulated room in a scene without looking at pixels: when surfaces are found and
 * forgotten, how the device pose reaches the camera, and whether the default walls fit together.
 * The fixture creates the room paused and the session camera disabled, so each test has to resume
 * the one and enable the other before anything moves.
 */
#include "engine/ar/ARSessionCamera.h"
#include "engine/ar/SimulatedRoom.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/InputDriver.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class SimulatedRoomTest : public testing::Test {
protected:
    // The order of these members matters: each is initialised from those above it, the session
    // camera from both the camera and the room.
    Scene scene;
    SimulatedRoom& room = scene.Create("AR Session").Add<SimulatedRoom>();
    Camera& camera = scene.Create("Camera").Add<Camera>();
    ARSessionCamera& sessionCamera = camera.Owner().Add<ARSessionCamera>(room);
    InputDriver user{scene};
    std::vector<std::string> events;
    Subscriptions subscriptions;

    // Both events go into one list as a sign and an id, such as "+2" or "-2", so that a single
    // comparison checks their order as well.
    void Listen() {
        subscriptions +=
            room.planeAdded.Subscribe([&](const ARPlane& p) { events.push_back("+" + std::to_string(p.id)); });
        subscriptions += room.planeRemoved.Subscribe([&](uint64_t id) { events.push_back("-" + std::to_string(id)); });
    }
};

TEST_F(SimulatedRoomTest, FindsTheFloorTheTableAndTheWallsOnlyWhileDetecting) {
    Listen();
    EXPECT_TRUE(room.IsPaused());
    user.Step(10);
    EXPECT_FALSE(room.IsReady()) << "paused, it tracks nothing";

    room.Resume();
    user.Step(10);
    EXPECT_TRUE(room.IsReady());
    EXPECT_TRUE(events.empty());

    room.SetPlaneDetection(true);
    // The fourth surface is due when the room's counter reaches 2 * 4 = 8, so twenty steps are
    // enough even if the count began here.
    user.Step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"+1", "+2", "+3", "+4"}));
    const std::vector<ARPlane> planes = room.Planes();
    ASSERT_EQ(planes.size(), 4u);
    EXPECT_EQ(planes[1].alignment, PlaneAlignment::HorizontalUp);
    EXPECT_NEAR(glm::distance(planes[1].pose.position, Vec3(0, 0.75f, 1)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(planes[2].Normal(), Vec3(0, 0, -1)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(planes[3].Normal(), Vec3(1, 0, 0)), 0, 1e-5f);

    events.clear();
    room.Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"-1", "-2", "-3", "-4"}));
    EXPECT_FALSE(room.IsReady());
    EXPECT_TRUE(room.Planes().empty());
}

TEST_F(SimulatedRoomTest, TheDevicePoseDrivesTheCameraOnlyWhileItIsOn) {
    room.Resume();
    user.Step(5);
    room.SetDevicePose({{1, 1.5f, 0}, FromEuler({0, 90, 0})});
    user.Step();
    // Compared exactly, since a disabled session camera should not have written the position at
    // all.
    EXPECT_EQ(camera.Owner().Position(), Vec3(0)) << "the session camera is off";

    sessionCamera.SetEnabled(true);
    user.Step();
    EXPECT_NEAR(glm::distance(camera.Owner().Position(), Vec3(1, 1.5f, 0)), 0, 1e-5f);
    EXPECT_EQ(camera.backdrop, Backdrop::Image);
    EXPECT_TRUE(camera.backdropImage);

    // The keys walk the device where it looks: east.
    user.PressKey(Key::W);
    user.Wait(1);
    user.ReleaseKey(Key::W);
    user.Step();
    // Turned by 90 degrees the device faces +x, and one second at the default walk speed of 1
    // takes it from x 1 to 2. The margin allows for the length of single frames.
    EXPECT_NEAR(camera.Owner().Position().x, 2, 0.05f);

    sessionCamera.SetEnabled(false);
    // Sky is what the camera had when OnEnable noted its backdrop.
    EXPECT_EQ(camera.backdrop, Backdrop::Sky);
}

} // namespace
} // namespace Quarn

namespace Quarn {
namespace {

TEST(SimulatedRoomLayoutTest, TheWallsStandOnTheFloorAndMeetInTheCorner) {
    // Each wall, as a detected plane, runs from the floor to 2.5 and reaches the corner at (-2.5, 3).
    for (const RoomSurface& surface : SimulatedRoom::DefaultRoom()) {
        if (surface.alignment != PlaneAlignment::Vertical)
            continue;
        Bounds extent = Bounds::Around(surface.pose.position, Vec3(0));
        // Two opposite corners are enough, because the walls are turned by right angles and their
        // rectangles stay in line with the axes. The west wall's half size (1.25, 2.75) spans y 0
        // to 2.5 and z -2.5 to 3.
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, 1)}) {
            const Vec2 at = corner * surface.size * 0.5f;
            extent.Include(surface.pose.position + surface.pose.rotation * Vec3(at.x, 0, at.y));
        }
        EXPECT_NEAR(extent.min.y, 0, 1e-4f) << surface.name;
        EXPECT_NEAR(extent.max.y, 2.5f, 1e-4f) << surface.name;
        EXPECT_NEAR(extent.min.x, -2.5f, 1e-4f) << surface.name;
        EXPECT_NEAR(extent.max.z, 3, 1e-4f) << surface.name;
    }
}

} // namespace
} // namespace Quarn
