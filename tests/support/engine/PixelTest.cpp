/*
 * Fixes the quality, backdrop and camera of a scene before a test fills it, and gives short ways
 * to add meshes, lights and materials. A captured picture is then read by points of the world,
 * which the main camera projects to pixels. After each test the OpenGL error state is checked.
 */
#include "support/engine/PixelTest.h"

#include <epoxy/gl.h>

namespace Quarn {

PixelTest::PixelTest(IVec2 size) : engine(platform, {.size = size, .offscreen = true}) {
    settings.SetQualityIndex(0);
    camera.backdrop = Backdrop::Color;
    camera.Owner().SetPosition({0, 0, -5});
}

void PixelTest::TearDown() {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

Pixel PixelTest::PixelAt(const Image& picture, const Vec3& point) {
    // Projects through the camera as it is now, so read a picture before moving the camera.
    const Vec2 onScreen(Camera::Main(scene)->WorldToScreen(point));
    if (!Rect{{0, 0}, {picture.Width(), picture.Height()}}.Contains(onScreen))
        throw std::out_of_range("The point is outside the picture");
    return picture.At(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
}

MeshVisual& PixelTest::Add(MeshPtr mesh, MaterialPtr material, const Placement& placement) {
    // The name is read here because `mesh` is moved away below.
    SceneObject& object = scene.Create(mesh->Name());
    object.SetLocal(placement);
    return object.Add<MeshVisual>(std::move(mesh), std::move(material));
}

Light& PixelTest::AddSun(float altitude, float yaw) {
    Light& sun = scene.Create("Sun").Add<Light>(LightType::Directional);
    sun.shadows = LightShadows::Soft;
    sun.Owner().SetRotation(FromEuler({altitude, yaw, 0}));
    return sun;
}

MaterialPtr PixelTest::Flat(Color color) {
    // An alpha of 0.5 takes the blending shader, 1 the opaque one.
    MaterialPtr material = Material::Create(color.a < 1 ? "Unlit/Transparent" : "Unlit/Opaque");
    material->SetColor("_Color", color);
    return material;
}

MaterialPtr PixelTest::Lit(Color color) {
    MaterialPtr material = Material::Create("QuarnMorvane/Standard Opaque");
    material->SetColor("_AlbedoColor", color);
    return material;
}

} // namespace Quarn
