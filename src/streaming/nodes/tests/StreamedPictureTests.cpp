/*
 * Renders four published panels through a whole pipeline and compares the colours of chosen
 * pixels. Both tests share the model and the expectations: one uses the viewer's own asset, the
 * other the same asset with its material node swapped for the generic converter. Checking pixels
 * rather than properties exposes a converter and a shader that disagree about a property.
 */
#include "platform/Files.h"
#include "streaming/import/materials/MorvaneMaterialManager.h"
#include "support/engine/PixelTest.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

using namespace TestModels;

/// Whether the converters and the shaders agree on what the properties are called and what they mean.
class StreamedPicture : public PixelTest {
protected:
    // Registration is shared by the whole process, so it is cleared before and after each test to
    // keep one test's converters out of the next.
    StreamedPicture() { MorvaneMaterialManager::UnregisterConverters(); }
    ~StreamedPicture() override { MorvaneMaterialManager::UnregisterConverters(); }

    void PutPanel(const SyncMaterial& material, Vec3 corner, bool facesAway = false) {
        SyncMesh quad = QuadMesh(material.Id);
        // Reversing the whole index list turns the winding of each triangle, as 0 1 2 becomes 2 1
        // 0, so the panel shows its back to the camera.
        if (facesAway)
            std::ranges::reverse(quad.SubMeshes[0].Triangles);
        model->Put(quad);
        model->Put(material);
        model->Put(MeshObject(material.Id, material.Id, material.Id));
        PutBox(*model, {.id = material.Name, .min = corner, .size = {2, 2, 0}, .objectId = material.Name});
    }

    void ExpectFaithfulPicture(std::shared_ptr<PipelineAsset> asset) {
        Image stripes(2, 8, {255, 0, 0});
        // The first eight of the 16 pixels stay red and the last eight turn green; on the panel,
        // red has to appear below green.
        std::ranges::fill(stripes.Pixels().last(8), Pixel{0, 255, 0});
        model->Put(PictureTexture("stripes", stripes));
        SyncMaterial striped = PlainMaterial("striped");
        striped.AlbedoMap->TextureId = "stripes";
        SyncMaterial doubleSided = PlainMaterial("double-sided", {0, 0, 1, 1});
        doubleSided.IsDoubleSided = true;
        PutPanel(striped, {-3, 0, 0});
        // Covers x from -2 to 0, slightly nearer the camera than the striped panel at -3 to -1.
        // The stripes are thus seen bare at x = -2.5 and through the glass at x = -1.5.
        PutPanel(PlainMaterial("glass", {0, 0, 1, 0.9f}), {-2, 0, -0.1f});
        PutPanel(doubleSided, {0.5f, 0, 0}, true);
        PutPanel(PlainMaterial("single-sided"), {3, 0, 0}, true);

        StreamingRig rig(scene, std::move(asset));
        rig.camera.backdrop = Backdrop::Color;
        rig.Open(model);
        ASSERT_TRUE(rig.RunUntil([&] { return rig.ShownNames().size() == 4; }));

        const Image picture = Capture();
        // Blue and green must be strictly stronger to win, so a tie falls through to "red"; even a
        // black pixel reads as "red".
        const auto strongest = [&](const Vec3& point) {
            const Pixel pixel = PixelAt(picture, point);
            return pixel.b > std::max(pixel.r, pixel.g) ? "blue" : pixel.g > pixel.r ? "green" : "red";
        };
        EXPECT_STREQ(strongest({-2.5f, 0.5f, 0}), "red");
        EXPECT_STREQ(strongest({-2.5f, 1.5f, 0}), "green");
        EXPECT_STREQ(strongest({-1.5f, 1.5f, 0}), "green");
        // Green still wins behind the glass, so the tint is checked by comparing the blue with
        // that of the bare stripe at the same height.
        EXPECT_GT(PixelAt(picture, {-1.5f, 1.5f, 0}).b, PixelAt(picture, {-2.5f, 1.5f, 0}).b + 10);
        EXPECT_STREQ(strongest({1.5f, 1, 0}), "blue");
        // The single-sided panel faces away and must not be drawn, which leaves black at its
        // centre.
        EXPECT_TRUE(HasColor(PixelAt(picture, {4, 1, 0}), k_Black));
    }

    std::shared_ptr<MemoryModelProvider> model = std::make_shared<MemoryModelProvider>();
};

TEST_F(StreamedPicture, ShowsTexturesGlassAndBackFacesAsPublished) {
    ExpectFaithfulPicture(LoadViewerPipelineAsset());
}

TEST_F(StreamedPicture, ReviewMaterialsShowTheSame) {
    const auto material = [](const std::string& kind) {
        return nlohmann::json{{"shader", "QuarnMorvane/Review " + kind}};
    };
    nlohmann::json asset = nlohmann::json::parse(ReadAsset("pipeline/viewer.json"));
    nlohmann::json& node =
        *std::ranges::find(asset["nodes"], "ForwardMaterial", [](auto& any) { return std::string(any["id"]); });
    // Only the type and the settings change. The node keeps its id, so whatever refers to it in
    // the asset still finds it.
    node["type"] = "GenericMaterialConverterNode";
    node["settings"] = {{"defaultMaterial", material("Opaque")},
                        {"opaqueMaterial", material("Opaque")},
                        {"transparentMaterial", material("Transparent")},
                        {"opaqueDoubleSidedMaterial", material("Opaque Double Sided")}};

    ExpectFaithfulPicture(PipelineAsset::Load(asset.dump(), ViewerNodeRegistry()));
    // The pictures are meant to be alike, so only the name tells which converter was in use.
    EXPECT_EQ(MorvaneMaterialManager::ConverterName(), "ZovozaZeruve RenderPipeline");
}

} // namespace
} // namespace Quarn
