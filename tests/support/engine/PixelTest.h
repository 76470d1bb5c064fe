#pragma once

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/engine/Pixels.h"
#include "support/platform/TestPlatform.h"

namespace Quarn {

/// A fixture with the real engine drawing off screen: at the lowest quality, on black, through a camera at (0, 0, -5)
/// that faces +z. The test fails if it leaves an OpenGL error behind.
class PixelTest : public testing::Test {
protected:
    explicit PixelTest(IVec2 size = {320, 240});
    void TearDown() override;

    /// Draws the scene as it is now, without stepping it.
    Image Capture() { return renderer.CaptureFrame(); }
    /// The pixel on which the main camera shows a point of the world, in a new picture or a given one.
    Pixel PixelAt(const Vec3& point) { return PixelAt(Capture(), point); }
    Pixel PixelAt(const Image& picture, const Vec3& point);

    MeshVisual& Add(MeshPtr mesh, MaterialPtr material, const Placement& placement = {});
    /// A sun that casts shadows. With a yaw of 0 it shines toward +z.
    Light& AddSun(float altitude, float yaw);

    /// A material that shows exactly this colour, and blends if it is not opaque.
    static MaterialPtr Flat(Color color);
    static MaterialPtr Lit(Color color);

    TestPlatform platform;
    Engine engine;
    Scene& scene = engine.GetScene();
    Renderer& renderer = scene.System<Renderer>();
    RenderSettings& settings = scene.System<RenderSettings>();
    Camera& camera = scene.Create("Camera").Add<Camera>();
};

} // namespace Quarn
