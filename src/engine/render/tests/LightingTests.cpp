/*
 * Tests shadows, surface shading, lamps, smoothing and the drawing scale through the brightness of
 * pixels, since exact lit colours would tie the tests to the lighting formulas. Shadows uses a
 * pole on a floor whose shadow can be calculated, and Shading a panel that fills the middle of the
 * view. Most tests change one setting at a time and compare with a pixel taken before. Statistics
 * describe the picture that the preceding helper captured, so the order of those calls matters.
 */
#include "engine/render/PassContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderHooks.h"
#include "support/engine/PixelTest.h"

namespace Quarn {
namespace {

// Indices of quality levels; 0 is the lowest, which draws no shadows.
constexpr int k_Medium = 1;
constexpr int k_High = 2;

// A single texel gives the same value at any texture coordinate, so tests need not care how the
// panel is mapped.
TexturePtr Plain(Pixel pixel, ColorSpace colorSpace = ColorSpace::Srgb) {
    return std::make_shared<Texture>(Image(1, 1, pixel), TextureOptions{.colorSpace = colorSpace});
}

/// A pole of 1 m on a floor, seen from above, under a sun 45 degrees up in the south.
class Shadows : public PixelTest {
protected:
    Shadows() {
        settings.SetQualityIndex(k_Medium);
        model.MakeSpace();
        floor.SetParent(&model);
        pole.Owner().SetParent(&model);
        camera.Owner().SetPose({0, 4, 0}, FromEuler({90, 0, 0}));
    }

    // Takes a point in the coordinates of the model, so tests can move or shrink it and keep their
    // numbers. The corner of the picture serves as the sunlit floor to compare with.
    bool IsShaded(const Vec3& onFloor) {
        const Image picture = Capture();
        return Brightness(PixelAt(picture, model.PointToWorld(onFloor))) < Brightness(picture.At(0, 0)) - 20;
    }

    SceneObject& model = scene.Create("Model");
    Light& sun = AddSun(45, 0);
    // One unit thick and half a unit down, so its top lies at height 0.
    SceneObject& floor =
        Add(Primitives::Cube(), Lit(k_White), {.position = {0, -0.5f, 0}, .scale = {10, 1, 10}}).Owner();
    MeshVisual& pole = Add(Primitives::Cube(), Lit(k_White), {.position = {0, 0.5f, 0}, .scale = {0.2f, 1, 0.2f}});
};

// At 45 degrees the shadow is as long as the pole is high. It starts from the far edge at 0.1, so
// it ends at 1.1, between the two points tested.
TEST_F(Shadows, FallWhereTheSunPutsThemFromTheMiddleLevelUp) {
    for (const int quality : {k_Medium, k_High}) {
        settings.SetQualityIndex(quality);
        EXPECT_TRUE(IsShaded({0, 0, 1.05f}));
        EXPECT_FALSE(IsShaded({0, 0, 1.15f}));
        EXPECT_FALSE(IsShaded({0, 0, -0.5f}));
    }
    settings.SetQualityIndex(0);
    EXPECT_FALSE(IsShaded({0, 0, 0.5f}));
}

// Moving the camera a little reuses the stored shadows, while turning the sun or changing a caster
// must renew them.
TEST_F(Shadows, AreRedrawnOnlyWhenTheSunOrTheCastersChange) {
    Capture();
    camera.Owner().SetPosition({0.3f, 4, 0});
    EXPECT_TRUE(IsShaded({0, 0, 0.5f}));
    EXPECT_EQ(renderer.Statistics().shadowCascadesDrawn, 0u);

    sun.Owner().SetRotation(FromEuler({45, 90, 0}));
    EXPECT_TRUE(IsShaded({0.7f, 0, 0}));
    pole.SetEnabled(false);
    EXPECT_FALSE(IsShaded({0.7f, 0, 0}));
    pole.SetEnabled(true);
    EXPECT_TRUE(IsShaded({0.7f, 0, 0}));
    // A transparent pole casts no shadow, so a changed shader has to count as a changed caster.
    pole.GetMaterial()->SetShader(Shader::Find("QuarnMorvane/Standard Transparent"));
    EXPECT_FALSE(IsShaded({0.7f, 0, 0}));
}

// Skipped frames must not count as frames without shadows, or the memory would be released and the
// shadows drawn anew.
TEST_F(Shadows, SurviveFramesThatAreNotDrawn) {
    Capture();
    const std::size_t bytes = renderer.GraphicsBytes();
    for (int frame = 0; frame < 5; ++frame)
        renderer.SkipFrame();
    EXPECT_EQ(renderer.GraphicsBytes(), bytes);
    EXPECT_TRUE(IsShaded({0, 0, 0.5f}));
    EXPECT_EQ(renderer.Statistics().shadowCascadesDrawn, 0u);

    // A drawn frame without shadows is one that did not use them.
    settings.SetQualityIndex(0);
    Capture();
    Capture();
    EXPECT_LT(renderer.GraphicsBytes(), bytes);
}

TEST_F(Shadows, APictureTakenFromElsewhereLeavesTheViewersCascadesAlone) {
    floor.SetLocalScale({2000, 1, 2000});
    EXPECT_TRUE(IsShaded({0, 0, 1}));
    Camera& thumbnail = scene.Create("Thumbnail").Add<Camera>();
    // Disabled, so that it draws for RenderImage alone and takes no part in the captures.
    thumbnail.SetEnabled(false);
    // One place near the viewer and one far off and higher up.
    for (const Vec3& elsewhere : {Vec3(60, 4, 0), Vec3(600, 60, -600)}) {
        thumbnail.Owner().SetPose(elsewhere, FromEuler({90, 0, 0}));
        ASSERT_TRUE(thumbnail.RenderImage(64, 64));
        EXPECT_TRUE(IsShaded({0, 0, 1}));
        EXPECT_EQ(renderer.Statistics().shadowCascadesDrawn, 0u);
        // The pole reaches 0.1 to the side, so a point at 0.2 is lit as long as the shadow is
        // sharp.
        EXPECT_FALSE(IsShaded({0.2f, 0, 1}));
    }
}

TEST_F(Shadows, StaySharpOnALargeSiteAndOnATableTop) {
    floor.SetLocalScale({2000, 1, 2000});
    EXPECT_TRUE(IsShaded({0, 0, 1}));
    EXPECT_FALSE(IsShaded({0.2f, 0, 1}));

    floor.SetLocalScale({10, 1, 10});
    // At this scale the pole is 0.2 mm high, and the camera hangs 0.8 mm above the floor, which is
    // why the near plane moves to 0.1 mm.
    model.SetLocal({.position = {0.5f, 0.75f, 0}, .scale = Vec3(1 / 5000.0f)});
    camera.Owner().SetPosition(model.PointToWorld({0, 4, 0}));
    camera.nearClip = 1e-4f;
    camera.farClip = 1;
    EXPECT_TRUE(IsShaded({0, 0, 1}));
    EXPECT_FALSE(IsShaded({0.2f, 0, 1}));
}

/// A grey panel that faces the camera, in sunlight from the left.
class Shading : public PixelTest {
protected:
    // Captures anew with each call, so it sees the latest change.
    Pixel Centre() { return PixelAt({0, 0, 0}); }

    Light& sun = AddSun(20, 60);
    const MaterialPtr material = Lit(k_Gray);
    MeshVisual& panel = Add(Primitives::Quad(), material, {.scale = Vec3(4)});
};

// The sun first shines on the front of the panel, then on its back, then from below the horizon.
// Each step must be darker, but even the last one above 25.
TEST_F(Shading, NoFaceIsBlackEvenAtNight) {
    const int day = Brightness(Centre());
    sun.Owner().SetRotation(FromEuler({20, 180, 0}));
    const int shade = Brightness(Centre());
    sun.Owner().SetRotation(FromEuler({-40, 0, 0}));
    const int night = Brightness(Centre());
    EXPECT_GT(day, shade + 15);
    EXPECT_GT(shade, night + 15);
    EXPECT_GT(night, 25);
}

TEST_F(Shading, TheAlbedoMapFadesInAndObeysTheGlobalSwitch) {
    const Pixel plain = Centre();
    material->SetTexture("_MainTex", Plain({255, 0, 0}));
    material->SetFloat("_UseAlbedoMap", 1);
    EXPECT_GT(Centre().r, Centre().g + 100);
    // Inverts the map: red turns into cyan, so green now exceeds red.
    material->SetFloat("_MainTex_I", 1);
    EXPECT_GT(Centre().g, Centre().r + 100);

    // With the global switch off, the panel must look exactly as it did without a map; so it must
    // with the map faded to 0.
    settings.globals.SetFloat("_UseTexture", 0);
    EXPECT_EQ(Centre(), plain);
    settings.globals.SetFloat("_UseTexture", 1);
    material->SetFloat("_MainTex_Fade", 0);
    EXPECT_EQ(Centre(), plain);
}

TEST_F(Shading, NormalMapsTiltTheSurfaceAndTurnWithTheMap) {
    const int flat = Brightness(Centre());
    material->SetFloat("_UseNormalMap", 1);
    // A red of 30 stands for about -0.76, which tilts the surface to the left, towards the sun.
    // The map is linear because it holds directions and not colours.
    material->SetTexture("_BumpMap", Plain({30, 128, 255}, ColorSpace::Linear));
    EXPECT_GT(Brightness(Centre()), flat + 5);

    material->SetKeyword("_MAP_ROTATION", true);
    // Half a turn points the tilt away from the sun, so the panel gets darker than without a map.
    material->SetFloat("_BumpMap_R", 180);
    EXPECT_LT(Brightness(Centre()), flat - 5);
}

// The cutout threshold lies between 100 and 160 of 255, so the first map removes the panel and the
// second keeps it.
TEST_F(Shading, CutoutsRemoveDarkTexelsAndEmissionAddsLight) {
    material->SetKeyword("_USECUTOUT", true);
    material->SetTexture("_CutoutMap", Plain({100, 100, 100}));
    EXPECT_TRUE(HasColor(Centre(), k_Black));

    material->SetTexture("_CutoutMap", Plain({160, 160, 160}));
    material->SetColor("_EmissionColor", {0, 0, 1});
    material->SetFloat("_EmissionMode", 1);
    EXPECT_GT(Centre().b, Centre().r + 80);
}

TEST_F(Shading, MapsOfAmountsGiveTheValuesThatTheyHold) {
    // Half grey, stored as any picture is; decoded as a colour it would stand for about a fifth.
    constexpr Pixel k_HalfGrey{128, 128, 128, 255};
    struct Amount {
        const char* map;
        const char* use;
        const char* value;
        const char* shader;
        /// Smoothness shows in a glint, metallic in the diffuse light beside one.
        Vec3 sunAngles{5, 0, 0};
    };
    settings.SetQualityIndex(k_Medium);
    // A red background, without which a change of alpha would have little to show.
    Add(Primitives::Quad(), Flat({1, 0, 0}), {.position = {0, 0, 1}, .scale = Vec3(8)});
    for (const Amount& amount :
         {Amount{"_AlphaMap", "_UseAlphaMap", "_Alpha", "QuarnMorvane/Standard Transparent"},
          Amount{"_SmoothnessMap", "_UseSmoothnessMap", "_Smoothness", "QuarnMorvane/Standard Opaque"},
          Amount{"_MetallicMap", "_UseMetallicMap", "_Metallic", "QuarnMorvane/Standard Opaque", {30, 0, 0}}}) {
        const MaterialPtr tried = Material::Create(amount.shader);
        tried->SetColor("_AlbedoColor", k_Gray);
        sun.Owner().SetRotation(FromEuler(amount.sunAngles));
        panel.SetMaterial(tried);
        // 128 decoded from sRGB is about 0.215. This is the look that a wrongly decoded map would
        // give.
        tried->SetFloat(amount.value, 0.215f);
        const int asColour = Brightness(Centre());
        tried->SetFloat(amount.value, 0.5f);
        const Pixel half = Centre();
        // Makes sure that the two looks differ enough for the comparison below to tell them apart.
        ASSERT_GT(std::abs(Brightness(half) - asColour), 5) << amount.map;

        // At 1, so that the half must come from the map.
        tried->SetFloat(amount.value, 1);
        tried->SetTexture(amount.map, Plain(k_HalfGrey));
        tried->SetFloat(amount.use, 1);
        EXPECT_TRUE(HasColor(Centre(), Color::FromBytes(half.r, half.g, half.b), 3)) << amount.map;
    }
}

TEST_F(Shading, PrefixedShadersDrawTheSame) {
    const Pixel standard = Centre();
    panel.SetMaterial(Material::Create("QuarnMorvane/Review Opaque"));
    panel.GetMaterial()->SetColor("_MorvaneAlbedoColor", k_Gray);
    EXPECT_EQ(Centre(), standard);
}

// The lamp is 1 unit before the panel. The point at 1.8 is about 2.06 away, beyond the range of
// 1.8.
TEST_F(Shading, LampsReachAsFarAsTheirRangeAndCone) {
    const Pixel unlit = Centre();
    Light& lamp = scene.Create("Lamp").Add<Light>(LightType::Point);
    lamp.Owner().SetPosition({0, 0, -1});
    lamp.range = 1.8f;
    EXPECT_GT(Brightness(Centre()), Brightness(unlit) + 15);
    EXPECT_EQ(PixelAt({1.8f, 0, 0}), unlit);

    lamp.type = LightType::Spot;
    lamp.range = 10;
    // A cone of 60 degrees reaches 0.58 to the side at this distance, between the points at 0.4
    // and 0.7. The range of 10 no longer limits anything.
    lamp.spotAngle = 60;
    EXPECT_GT(Brightness(PixelAt({0.4f, 0, 0})), Brightness(unlit) + 15);
    EXPECT_EQ(PixelAt({0.7f, 0, 0}), unlit);

    lamp.SetEnabled(false);
    EXPECT_EQ(Centre(), unlit);
}

TEST_F(Shading, EveryMapCompilesAtEveryLevel) {
    scene.Create("Lamp").Add<Light>(LightType::Spot);
    for (const char* shader : {"QuarnMorvane/Standard Opaque", "QuarnMorvane/Standard Transparent"}) {
        material->SetShader(Shader::Find(shader));
        // Goes through the switches that the shader itself lists, so an added one is covered
        // without a change here.
        for (const ShaderSwitch& option : material->GetShader()->switches)
            material->SetFloat(option.property, 1);
        material->SetKeyword("_USECUTOUT", true);
        material->SetKeyword("_MAP_ROTATION", true);
        for (const int quality : {0, k_High}) {
            settings.SetQualityIndex(quality);
            EXPECT_FALSE(HasColor(Centre(), k_Black)) << shader << " at " << quality;
        }
    }
}

using Quality = PixelTest;

TEST_F(Quality, EdgesAreSmoothedFromTheMiddleLevelUp) {
    // Slanted edges cut through pixels. Level ones could fall between them and leave nothing to
    // smooth.
    Add(Primitives::Quad(), Flat(k_White), {.rotation = FromEuler({0, 0, 20}), .scale = Vec3(3)});
    const auto greys = [&](int quality) {
        settings.SetQualityIndex(quality);
        // The tolerance takes in the greys between black and white, but neither of the two.
        return CountPixels(Capture(), k_Gray, 110);
    };
    EXPECT_EQ(greys(0), 0);
    EXPECT_GT(greys(k_Medium), 200);
    EXPECT_GT(greys(k_High), 200);
}

// The quads cross along the y axis and form a corner open to the camera. They are plain white, so
// darkness can come from the shading of corners alone, and a point out on the slope must stay
// white.
TEST_F(Quality, InsideCornersAreShadedAndSlopesAreNot) {
    for (const float side : {-1.0f, 1.0f})
        Add(Primitives::Quad(), Flat(k_White), {.rotation = FromEuler({0, 45 * side, 0}), .scale = Vec3(6)});
    for (const int quality : {k_Medium, k_High}) {
        settings.SetQualityIndex(quality);
        EXPECT_LT(Brightness(PixelAt({0, 0, 0})), 235);
        EXPECT_TRUE(HasColor(PixelAt({1, 0, -1}), k_White));
    }
}

class DenseScreen : public PixelTest {
protected:
    DenseScreen() : PixelTest({1200, 1200}) {}
};

TEST_F(DenseScreen, TheLowestLevelDrawsTheSceneAtAReducedScale) {
    // Off the centre, where a picture enlarged wrongly would put it elsewhere.
    Add(Primitives::Quad(), Flat(k_White), {.position = {2, 2, 0}});
    IVec2 drawn(0);
    const Subscription pass = scene.System<RenderHooks>().afterScene.Subscribe([&](PassContext& context) {
        drawn = {context.Target()->Width(), context.Target()->Height()};
    });

    EXPECT_TRUE(HasColor(PixelAt({2, 2, 0}), k_White));
    // 0.6 of the 1200 pixels in each direction; the middle level draws at full size.
    EXPECT_EQ(drawn, IVec2(720));
    settings.SetQualityIndex(k_Medium);
    Capture();
    EXPECT_EQ(drawn, IVec2(1200));
}

} // namespace
} // namespace Quarn
