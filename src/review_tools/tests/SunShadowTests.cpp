#include "engine/render/Primitives.h"
#include "review_tools/sun/SunStudy.h"
#include "support/engine/PixelTest.h"

namespace Quarn {
namespace {

/// The lowest quality level that draws shadows.
constexpr int k_Medium = 1;

/// A pole 1 m high and 4 cm thick on a floor, seen from straight above, lit by the sun study's sun.
class SunShadows : public PixelTest {
protected:
    SunShadows() {
        settings.SetQualityIndex(k_Medium);
        camera.Owner().SetPose({0, 3, 0}, FromEuler({90, 0, 0}));
        Add(Primitives::Cube(), Lit(k_White), {.position = {0, -0.5f, 0}, .scale = {10, 1, 10}});
        Add(Primitives::Cube(), Lit(k_White), {.position = {0, 0.5f, 0}, .scale = {0.04f, 1, 0.04f}});
        sun.ApplyDimming = true;
    }

    bool IsShaded(const Vec3& onFloor) {
        sun.Apply();
        const Image picture = Capture();
        return Brightness(PixelAt(picture, onFloor)) < Brightness(PixelAt(picture, {1.5f, 0, -1.5f})) - 20;
    }

    Light& light = AddSun(0, 0);
    SunStudy& sun = light.Owner().Add<SunStudy>(SunStudy::Date{2021, 6, 21}, 0.0f);
};

TEST_F(SunShadows, FollowTheRecordAsTheDialsTurnIt) {
    // Noon at midsummer, 45 degrees north: the shadow reaches 0.395 m north of the pole's edge.
    sun.SetSunStudyData({});
    EXPECT_TRUE(IsShaded({0, 0, 0.36f}));
    EXPECT_FALSE(IsShaded({0, 0, 0.46f}));
    EXPECT_FALSE(IsShaded({0, 0, -0.2f}));

    // Turned by hand to a low sun in the east, the shadow falls long to the west.
    SunStudyData low{.altitude = 30, .azimuth = 90, .isStaticMode = true};
    sun.SetSunStudyData(low);
    EXPECT_TRUE(IsShaded({-1.5f, 0, 0}));
    EXPECT_FALSE(IsShaded({0, 0, 0.36f}));
}

} // namespace
} // namespace Quarn
