/*
 * Builds a small glazed building under a sky and checks how it looks through relations between
 * sampled colours, not through fixed values. The fixture's constructor sets up the camera, the
 * materials and the solid parts once. The tests then vary the quality level, the glass pane or the
 * sun's rotation, capture a picture for each case and keep it under a name of its own.
 */
#include "engine/render/Primitives.h"
#include "support/engine/PixelTest.h"

namespace Quarn {
namespace {

TexturePtr Bricks(Pixel brick, Pixel mortar) {
    constexpr int k_Length = 64;
    constexpr int k_Height = 32;
    constexpr int k_Joint = 4;
    Image image(4 * k_Length, 4 * k_Height);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Odd courses shift by half a brick, and the remainder wraps them round so that the
            // image still tiles. At x = 240, y = 40 the course is 1, the shift 32, and 272 % 256
            // gives 16.
            const int along = (x + y / k_Height % 2 * k_Length / 2) % image.Width();
            Pixel fired = brick;
            // Bricks differ in red by 0, 6, 12 or 18. Column 1 of course 0 gives 7 % 4 * 6 = 18,
            // and column 1 of course 1 gives 12 % 4 * 6 = 0. The brick colour needs a red of at
            // least 18 for this subtraction.
            fired.r -= (along / k_Length * 7 + y / k_Height * 5) % 4 * 6;
            image.At(x, y) = along % k_Length < k_Joint || y % k_Height < k_Joint ? mortar : fired;
        }
    }
    return std::make_shared<Texture>(std::move(image), TextureOptions{.anisotropy = 4});
}

/// A little of everything that a building has, under the sky.
class Pavilion : public PixelTest {
protected:
    Pavilion() : PixelTest({1280, 720}) {
        camera.backdrop = Backdrop::Sky;
        camera.fieldOfView = 45;
        camera.Owner().SetPosition({8, 3, -12});
        camera.Owner().LookAt({0, 1.4f, 0});

        const MaterialPtr plaster = Lit(Color::FromHex(0xF0EEE8));
        const MaterialPtr brick = Lit(k_White);
        brick->SetTexture("_MainTex", Bricks({170, 88, 62}, {200, 192, 180}));
        // The image holds four bricks by four courses, so seven repeats give 28 of each per unit
        // of texture coordinate.
        brick->SetTextureScale("_MainTex", {7, 7});
        brick->SetFloat("_UseAlbedoMap", 1);
        const MaterialPtr steel = Lit(Color::FromHex(0xC8CCD0));
        steel->SetFloat("_Metallic", 1);
        steel->SetFloat("_Smoothness", 0.75f);
        const MaterialPtr lacquer = Lit(Color::FromHex(0x2060C0));
        lacquer->SetFloat("_Smoothness", 0.8f);
        const MaterialPtr glass = Material::Create("QuarnMorvane/Standard Transparent");
        glass->SetColor("_AlbedoColor", Color::FromHex(0x88B8C8));
        glass->SetFloat("_Alpha", 0.15f);

        // Heights meet without gaps: the ground ends at -0.2, the slab at 0, the walls, pane and
        // posts at 3, and the roof at 3.3.
        AddBox({0, -0.3f, 0}, {26, 0.2f, 20}, Lit(Color::FromHex(0x76905A)));
        AddBox({0, -0.1f, 0}, {12, 0.2f, 9}, Lit(Color::FromHex(0xB8B4AC)));
        AddBox({0, 3.15f, 0.5f}, {10, 0.3f, 6}, plaster);
        AddBox({0, 1.5f, 3}, {9, 3, 0.3f}, brick);
        AddBox({-4.35f, 1.5f, 0.5f}, {0.3f, 3, 4.7f}, plaster);
        AddBox({-2.1f, 0.4f, 0.5f}, {2, 0.8f, 0.9f}, Lit(Color::FromHex(0xA87840)));
        pane = &AddBox({-1.1f, 1.5f, -1.8f}, {6.2f, 3, 0.03f}, glass);
        for (const float x : {-2.1f, 0.0f, 2.0f})
            AddBox({x, 1.5f, -1.8f}, {0.06f, 3, 0.12f}, Lit(Color::FromHex(0x303438)));
        for (const float z : {-2.0f, 0.5f})
            Add(Primitives::Cylinder(), steel, {.position = {4.4f, 1.5f, z}, .scale = {0.25f, 3, 0.25f}});
        Add(Primitives::Sphere(), lacquer, {.position = {3, 0.5f, -3.3f}});
        Add(Primitives::Sphere(), steel, {.position = {4.8f, 0.5f, -3.3f}});
    }

    MeshVisual& AddBox(const Vec3& centre, const Vec3& size, MaterialPtr material) {
        return Add(Primitives::Cube(), std::move(material), {.position = centre, .scale = size});
    }

    Light& sun = AddSun(38, 35);
    MeshVisual* pane = nullptr;
};

TEST_F(Pavilion, GlassShowsAndLetsTheRoomShowAtEveryLevel) {
    // This is on the front face of the box that reaches from z = 0.05 to 0.95. The line from the
    // camera crosses the pane's plane at about x = -1.06, y = 0.8, between the posts at -2.1 and
    // 0, so no post hides the spot.
    const Vec3 onBench(-2.7f, 0.4f, 0.05f);
    for (int level = 0; level < std::ssize(k_QualityLevels); ++level) {
        settings.SetQualityIndex(level);
        // The unglazed reference is taken anew at each level, because the level itself may alter
        // the colour.
        pane->SetEnabled(false);
        const Pixel open = PixelAt(onBench);
        pane->SetEnabled(true);
        const Image picture = Capture();
        KeepPicture(picture, "pavilion-" + std::string(settings.Quality().name));

        const Pixel glazed = PixelAt(picture, onBench);
        // The glass must add blue, yet the brown behind it must stay clearly redder than blue; an
        // opaque or an invisible pane would fail one of the two.
        EXPECT_GT(glazed.b, open.b + 8);
        EXPECT_GT(glazed.r, glazed.b + 15);
    }
}

TEST_F(Pavilion, TheSkyFollowsTheSun) {
    settings.SetQualityIndex(k_DefaultQualityLevel);
    const auto sky = [&](float altitude, const char* name) {
        sun.Owner().SetRotation(FromEuler({altitude, 70, 0}));
        const Image picture = Capture();
        KeepPicture(picture, name);
        // A point this far off acts as a direction, about one degree above the horizontal, so the
        // sample is sky near the horizon.
        return PixelAt(picture, camera.Owner().Position() + Vec3(-100, 2, 40));
    };
    const Pixel noon = sky(60, "pavilion-noon");
    const Pixel dusk = sky(5, "pavilion-dusk");
    EXPECT_GT(noon.b, noon.r);
    EXPECT_GT(dusk.r, dusk.b);
    // A negative altitude puts the sun below the horizon.
    EXPECT_LT(Brightness(sky(-30, "pavilion-night")), Brightness(noon) / 3);
}

} // namespace
} // namespace Quarn
