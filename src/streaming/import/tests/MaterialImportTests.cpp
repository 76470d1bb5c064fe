/*
 * Checks how published materials turn into engine materials, through the importers or straight
 * through a converter. The tests edit the fixture's published material, convert it and read back
 * properties, keywords and textures. The converter registry and the active render pipeline are
 * shared by the whole process, so the fixture clears them after each test; a test that sets
 * neither runs on the built-in standard converter.
 */
#include "engine/render/Material.h"
#include "engine/render/RenderPipelineInfo.h"
#include "engine/render/Texture.h"
#include "streaming/import/GenericMaterialImporter.h"
#include "streaming/import/SyncMaterialImporter.h"
#include "streaming/import/materials/CustomPipelineMaterialConverters.h"
#include "streaming/import/materials/MorvaneMaterialManager.h"
#include "streaming/import/materials/StandardPipelineMaterialConverter.h"
#include "streaming/import/tests/TestCaches.h"
#include "syncmodel/items/SyncMaterial.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class MaterialImport : public testing::Test {
protected:
    MaterialImport() {
        MorvaneMaterialManager::UnregisterConverters();
        caches.textures = {{"first", std::make_shared<Texture>()}, {"second", std::make_shared<Texture>()}};
    }
    // Whatever a test registers or activates would otherwise choose the converter for the tests
    // after it.
    ~MaterialImport() override {
        MorvaneMaterialManager::UnregisterConverters();
        RenderPipelineInfo::Active().reset();
    }

    MaterialPtr Import() const { return importer.Import(Synced(published)); }

    // Bypasses the manager, so a converter can be tried without its pipeline being active.
    Material ConvertWith(const IMorvaneMaterialConverter& converter) const {
        Material material;
        converter.SetMaterialProperties(Synced(published), material, &caches);
        return material;
    }

    TestCaches caches;
    SyncMaterialImporter importer{&caches};
    SyncMaterial published{"id", "Plaster"};
};

// Alpha 0.5 times the factor 0.3 gives 0.15. Metallic is not written for a transparent material,
// so the published 0.7 reads as 0.
TEST_F(MaterialImport, GlassIsThinnedUnlessItGlows) {
    published.Alpha = 0.5f;
    published.Metallic = 0.7f;
    const MaterialPtr glass = Import();
    EXPECT_EQ(glass->Name(), "Plaster");
    EXPECT_TRUE(glass->IsTransparent());
    EXPECT_FLOAT_EQ(glass->GetFloat("_Alpha"), 0.15f);
    EXPECT_EQ(glass->GetFloat("_Metallic"), 0);

    // Emission turns the same material opaque despite its alpha, so metallic arrives now. Mode 1
    // is a plain emission colour.
    published.Emission = {1, 0.5f, 0, 1};
    importer.Reimport(Synced(published), *glass);
    EXPECT_FALSE(glass->IsTransparent());
    EXPECT_EQ(glass->GetFloat("_Metallic"), 0.7f);
    EXPECT_EQ(glass->GetFloat("_EmissionMode"), 1);
    EXPECT_EQ(glass->GetColor("_EmissionColor"), (Color{1, 0.5f, 0, 1}));

    // The alpha map alone makes the material transparent here; 0.3 is full alpha times the factor.
    published = {};
    published.AlphaMap->TextureId = "first";
    EXPECT_FLOAT_EQ(Import()->GetFloat("_Alpha"), 0.3f);
    EXPECT_EQ(Import()->GetFloat("_UseAlphaMap"), 1);
}

// The tint lies under 0.3 in all channels and is lifted to grey. The albedo has a green of 0.5 and
// keeps even its alpha of 0.4.
TEST_F(MaterialImport, OnlyColoursThatAreDarkInEveryChannelAreLifted) {
    published.Tint = {0.1f, 0.2f, 0.25f, 1};
    published.AlbedoColor = {0.1f, 0.5f, 0.1f, 0.4f};
    EXPECT_EQ(Import()->GetColor("_Tint"), (Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(Import()->GetColor("_AlbedoColor"), (Color{0.1f, 0.5f, 0.1f, 0.4f}));
}

TEST_F(MaterialImport, MapsCarryTheirPlacement) {
    // A full turn of 360 is no rotation, so the keyword stays off at the end.
    published.AlbedoMap = SyncMap{"first", {1, 2}, {3, 4}, 0.8f, true, 360};
    published.GlossinessMap->TextureId = "second";
    const MaterialPtr material = Import();
    EXPECT_EQ(material->GetTexture("_MainTex"), caches.textures["first"]);
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vec2(1, 2));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2(3, 4));
    EXPECT_EQ(material->GetFloat("_MainTex_B"), 0.8f);
    EXPECT_EQ(material->GetFloat("_MainTex_I"), 1);
    EXPECT_EQ(material->GetFloat("_SmoothnessMap_I"), 1);
    EXPECT_EQ(material->GetFloat("_UseAlbedoMap"), 1);
    EXPECT_EQ(material->GetFloat("_UseMetallicMap"), 0);
    EXPECT_FALSE(material->HasKeyword("_MAP_ROTATION"));
}

TEST_F(MaterialImport, OnlyMapsInUseCountAsRotated) {
    // Two rotated maps that must not count: the metallic one has no texture, and the normal one
    // has a scale of 0. With scale 1 the second does count, as -90 is a rotation.
    published.MetallicMap->RotationDegrees = 90;
    published.NormalMap = SyncMap{.TextureId = "first", .RotationDegrees = -90};
    published.NormalScale = 0;
    EXPECT_EQ(Import()->GetFloat("_UseNormalMap"), 0);
    EXPECT_FALSE(Import()->HasKeyword("_MAP_ROTATION"));

    published.NormalScale = 1;
    EXPECT_TRUE(Import()->HasKeyword("_MAP_ROTATION"));
}

TEST_F(MaterialImport, ACutoutComesAndGoesWithItsTexture) {
    published.CutoutMap->TextureId = "first";
    const MaterialPtr material = Import();
    EXPECT_TRUE(material->HasKeyword("_USECUTOUT"));
    EXPECT_EQ(material->GetFloat("_Cull"), 0);
    EXPECT_EQ(material->GetFloat("_CutoutThreshold"), 0.5f);

    // No cutout texture is published now, so the old one has to be cleared. Culling goes from 0,
    // none, to 2, back faces.
    importer.Reimport(Synced(SyncMaterial()), *material);
    EXPECT_FALSE(material->HasKeyword("_USECUTOUT"));
    EXPECT_EQ(material->GetFloat("_Cull"), 2);
}

TEST_F(MaterialImport, FailsWithoutAMapOrTheCacheForIt) {
    // First a texture is named but there is no cache to look it up in; then the cache is there and
    // the normal map is absent.
    published.AlbedoMap->TextureId = "first";
    EXPECT_THROW(SyncMaterialImporter(nullptr).Import(Synced(published)), std::invalid_argument);
    published.NormalMap.reset();
    EXPECT_THROW(Import(), std::invalid_argument);
}

TEST_F(MaterialImport, TheManagerPrefersTheFirstAvailableConverter) {
    using namespace MorvaneMaterialManager;
    EXPECT_EQ(ConverterName(), "Morvane Standard");
    EXPECT_EQ(DefaultMaterial(), DefaultMaterial());

    RegisterConverter(std::make_shared<ForwardPipelineMaterialConverter>());
    // Without its material this converter is passed over. The later one of the same name takes its
    // place, ahead of the standard one, and so gives the default material.
    RegisterConverter(std::make_shared<MorvaneZovozaZeruveMaterialConverter>(nullptr));
    RegisterConverter(std::make_shared<StandardPipelineMaterialConverter>());
    const auto review = std::make_shared<Material>();
    RegisterConverter(std::make_shared<MorvaneZovozaZeruveMaterialConverter>(review));
    EXPECT_EQ(DefaultMaterial(), review);
    EXPECT_THROW(GetShader(published), std::logic_error);

    // Forward was registered first but had to wait for its pipeline; now it wins.
    RenderPipelineInfo::Active() = {"ForwardRenderPipelineAsset", Shader::Find("Unlit/Opaque"), nullptr};
    EXPECT_EQ(ConverterName(), ForwardPipelineMaterialConverter().Name());
    EXPECT_EQ(Import()->GetShader(), Shader::Find("Unlit/Opaque"));
}

TEST_F(MaterialImport, PipelineConvertersUseTheirOwnPropertyNames) {
    published.Tint = {1, 0, 0, 1};
    published.AlbedoColor = {0.5f, 0.5f, 0.5f, 1};
    published.Alpha = 0.4f;
    published.MetallicMap->TextureId = "first";
    published.NormalMap->TextureId = "second";

    const Material forward = ConvertWith(ForwardPipelineMaterialConverter());
    // Tint times albedo, channel by channel: 1 x 0.5 is 0.5 and 0 x 0.5 is 0. The alpha is the
    // published 0.4, not thinned as for the standard shaders.
    EXPECT_EQ(forward.GetColor("_BaseColor"), (Color{0.5f, 0, 0, 0.4f}));
    EXPECT_EQ(forward.GetTexture("_MetallicGlossMap"), caches.textures["first"]);
    EXPECT_EQ(forward.GetTexture("_BumpMap"), caches.textures["second"]);
    EXPECT_EQ(forward.GetFloat("_Surface"), 1);
    EXPECT_TRUE(forward.IsTransparent());

    published.Emission = {0, 1, 0, 1};
    const Material highDefinition = ConvertWith(HighDefinitionPipelineMaterialConverter());
    EXPECT_EQ(highDefinition.GetTexture("_NormalMap"), caches.textures["second"]);
    EXPECT_EQ(highDefinition.GetColor("_EmissiveColorLDR"), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(highDefinition.HasKeyword("_SURFACE_TYPE_TRANSPARENT"));
}

TEST_F(MaterialImport, ReviewMaterialsFollowTheirTemplates) {
    GenericMaterialConverterSettings templates;
    templates.opaqueMaterial = Material::Create("QuarnMorvane/Review Opaque");
    templates.opaqueMaterial->SetKeyword("SOLID", true);
    templates.transparentDoubleSidedMaterial = Material::Create("QuarnMorvane/Review Transparent Double Sided");
    const GenericMaterialImporter review(&caches, templates);

    published.Tint = {1, 0, 0, 1};
    published.CutoutMap->TextureId = "first";
    const MaterialPtr material = review.Import(Synced(published));
    EXPECT_EQ(material->GetColor("_MorvaneTint"), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(material->Find("_Tint"));
    EXPECT_TRUE(material->HasKeyword("_USECUTOUT"));
    EXPECT_TRUE(material->HasKeyword("SOLID"));

    published.Alpha = 0.5f;
    // There is no template for a transparent, single-sided material. The double-sided one serves
    // once the flag is set, and its shader and keywords replace those of the opaque one.
    EXPECT_THROW(review.Import(Synced(published)), std::logic_error);
    published.IsDoubleSided = true;
    review.Reimport(Synced(published), *material);
    EXPECT_EQ(material->GetShader(), templates.transparentDoubleSidedMaterial->GetShader());
    EXPECT_TRUE(material->IsTransparent());
    EXPECT_FALSE(material->HasKeyword("SOLID"));
}

} // namespace
} // namespace Quarn
