/*
 * Renders the simulated room behind ordinary models through an ARSessionCamera and compares pixels
 * at known points of the room. It covers the whole path from the room's own camera, through its
 * render target, to the backdrop of the viewer's camera.
 */
#include "engine/ar/ARSessionCamera.h"
#include "engine/ar/SimulatedRoom.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Primitives.h"
#include "platform/Environment.h"
#include "support/engine/PixelTest.h"

#include <fstream>

namespace Quarn {
namespace {

class SimulatedRoomPictureTest : public PixelTest {
protected:
    SimulatedRoomPictureTest() : PixelTest({480, 320}) {}
};

TEST_F(SimulatedRoomPictureTest, ShowsTheRoomAroundAModelOnTheTable) {
    SimulatedRoom& room = scene.Create("AR Session").Add<SimulatedRoom>();
    ARSessionCamera& sessionCamera = camera.Owner().Add<ARSessionCamera>(room);
    sessionCamera.SetEnabled(true);
    room.Resume();
    room.SetDevicePose({{0.4f, 1.4f, -0.8f}, LookRotation(Normalized(Vec3(0, 0.75f, 1) - Vec3(0.4f, 1.4f, -0.8f)))});
    // The cube is 0.2 high around y 0.85, so it stands exactly on the table top at 0.75.
    Add(Primitives::Cube(), Flat({0.9f, 0.9f, 0.95f, 1}), {{0, 0.85f, 1}, {1, 0, 0, 0}, {0.3f, 0.2f, 0.2f}});
    // Beyond the north wall: the room is the camera's picture, which hides nothing of the model.
    Add(Primitives::Cube(), Flat({0.1f, 0.2f, 0.9f, 1}), {{-0.6f, 1.8f, 4}, {1, 0, 0, 0}, Vec3(0.4f)});
    // Tracking starts on the room's third update by default, and until then CameraPose gives
    // nothing and the camera stays put; six frames leave some to draw from the device's pose.
    for (int frame = 0; frame < 6; ++frame)
        engine.RunFrame(0.02f);
    const Image picture = Capture();
    if (const auto folder = ReadEnvironment("MORVANE_PICTURES"))
        std::ofstream(*folder + "/simulated_room.png", std::ios::binary) << EncodePng(picture);

    const Pixel model = PixelAt(picture, {0, 0.85f, 1});
    const Pixel table = PixelAt(picture, {0.45f, 0.75f, 1.3f});
    const Pixel wall = PixelAt(picture, {0, 1.8f, 3});
    EXPECT_GT(model.r, 200);
    EXPECT_LT(table.r, 150) << "the dark table top";
    EXPECT_GT(wall.r, table.r + 40) << "the pale wall behind";
    const Pixel beyond = PixelAt(picture, {-0.6f, 1.8f, 4});
    EXPECT_GT(beyond.b, beyond.r + 100) << "the model beyond the wall is drawn over it";
}

} // namespace
} // namespace Quarn
