#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "support/viewer/ViewerSession.h"

#include <fmt/format.h>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// A floor of 15 by 15 tiles with its top at the ground, wide enough to fill the view once the camera comes closer.
void PutFloor(TestServices& services) {
    TestProject& floor = services.AddProject({.id = "floor", .name = "Floor", .host = HostKind::Cloud});
    for (int x = -7; x <= 7; ++x)
        for (int z = -7; z <= 7; ++z)
            floor.PutBox("floor", fmt::format("tile {} {}", x, z),
                         Vec3(static_cast<float>(x), -0.5f, static_cast<float>(z)));
    floor.Publish();
}

/// A double tap on the model teleports the camera there; taps that are not one, however quickly they follow each
/// other, leave it where it is.
class DoubleTaps : public testing::Test {
protected:
    void SetUp() override {
        PutFloor(session.services);
        session.Start({.size = {1280, 720}});
        session.OpenProject("Floor", 225);
        session.Step(40);
        // Closer, so that the floor reaches the bars on both sides.
        User().MoveMouse(Centre());
        User().Wheel(6);
        User().Wait(1.0);
    }

    ViewerDriver& User() { return session.User(); }
    Vec2 Centre() { return Rig().camera().PixelRect().Center(); }
    FreeFlyCamera& Rig() { return *session.GetScene().FindComponent<FreeFlyCamera>(); }
    /// How far the taps carry the camera, once any glide they started has ended.
    float Moved(const std::function<void()>& taps) {
        const Vec3 before = Rig().Owner().Position();
        taps();
        User().Wait(1.5);
        return glm::distance(Rig().Owner().Position(), before);
    }

    ViewerSession session;
};

TEST_F(DoubleTaps, ADoubleClickOrADoubleTapOnTheModelTeleports) {
    EXPECT_GT(Moved([&] { User().DoubleClick(Centre() + Vec2(0, -100)); }), 1.0f);
    EXPECT_GT(Moved([&] {
                  User().Tap(Centre() + Vec2(0, -60));
                  User().Tap(Centre() + Vec2(10, -60));
              }),
              0.5f);
}

TEST_F(DoubleTaps, QuickTapsThatAreNoDoubleTapMoveNothing) {
    const Vec2 left = Centre() + Vec2(-300, -100);
    const Vec2 right = Centre() + Vec2(300, -100);
    // Each tap follows the one before quicker than a double tap.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"three taps on the model, each far from the one before",
         [&] {
             User().Click(left);
             User().Click(right);
             User().Click(left);
         }},
        {"three taps of a finger, each far from the one before",
         [&] {
             User().Tap(left);
             User().Tap(right);
             User().Tap(left);
         }},
        // As a user turns a tool on and measures.
        {"two bar buttons, then the model",
         [&] {
             User().Click("Clipping");
             User().Click("Measure");
             User().Click(Centre());
         }},
        {"the second measure point", [&] { User().Click(Centre() + Vec2(200, 0)); }},
        {"a bar button, then the model beside it",
         [&] {
             User().Click("Measure");
             User().Click(User().CenterOf("Measure") - Vec2(90, 0));
         }},
    };
    for (const auto& [taps, run] : cases)
        EXPECT_LT(Moved(run), 0.01f) << taps;
    EXPECT_FALSE(session.Store().externalToolStateData().measureToolStateData.toolState);
}

} // namespace
} // namespace Quarn
