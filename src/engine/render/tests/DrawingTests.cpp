/*
 * Tests what reaches the screen, mostly by comparing single pixels with known colours: winding,
 * textures, blending, layers, lines, instance sets, targets, render hooks and depth requests.
 * Tests build a small scene, take a picture, often change the scene and take another, so updates
 * of things already drawn are covered as well as first draws. PixelAt without a picture captures a
 * new one, while reading several points from one stored picture keeps them comparable.
 */
#include "engine/render/InstanceSet.h"
#include "engine/render/LineVisual.h"
#include "engine/render/PassContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderScene.h"
#include "support/engine/PixelTest.h"

namespace Quarn {
namespace {

constexpr Color k_Red{1, 0, 0};
constexpr Color k_Green{0, 1, 0};
constexpr Color k_Blue{0, 0, 1};

// Puts the corners (0, 0), (0, 1) and (1, 0) at the end of the vertices, fills the places before
// them with the origin, and shifts the indices to match. With 70,000 vertices, the order 0, 1, 2
// becomes 69,997 to 69,999.
MeshPtr Triangle(std::vector<std::uint32_t> order, std::size_t vertexCount = 3) {
    std::vector<Vec3> positions(vertexCount, Vec3(0));
    positions[vertexCount - 2] = {0, 1, 0};
    positions[vertexCount - 1] = {1, 0, 0};
    for (std::uint32_t& index : order)
        index += vertexCount - 3;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetIndices(0, std::move(order));
    mesh->ComputeNormals();
    return mesh;
}

/// Each case runs for merged and for instanced geometry, which take different ways to the screen.
class Conventions : public PixelTest, public testing::WithParamInterface<bool> {
protected:
    // Works on a copy of the shader, so that the change of `mergeable` stays within the test. The
    // material points at the one copy in the fixture, so a second call also changes the shader of
    // the first triangle.
    MeshVisual& AddTriangle(std::vector<std::uint32_t> order, const char* shader = "QuarnMorvane/Standard Opaque") {
        m_Shader = *Shader::Find(shader);
        m_Shader.mergeable = GetParam();
        return Add(Triangle(std::move(order)), std::make_shared<Material>(&m_Shader));
    }

    /// Whether anything shows just above the centre, left and right of it.
    std::pair<bool, bool> LeftAndRight() {
        const Image picture = Capture();
        const int x = picture.Width() / 2;
        const int y = picture.Height() / 2;
        // Rows count from the bottom, so y - 8 is below the centre, where none of the triangles
        // reaches.
        EXPECT_TRUE(HasColor(picture.At(x - 8, y - 8), k_Black));
        EXPECT_TRUE(HasColor(picture.At(x + 8, y - 8), k_Black));
        return {!HasColor(picture.At(x - 8, y + 8), k_Black), !HasColor(picture.At(x + 8, y + 8), k_Black)};
    }

    Shader m_Shader;
};

// Corners at the origin, above it and to its right run clockwise as the camera sees them.
TEST_P(Conventions, AClockwiseTriangleShowsRightOfAndAboveTheCentre) {
    AddTriangle({0, 1, 2});
    EXPECT_EQ(LeftAndRight(), std::pair(false, true));
}

TEST_P(Conventions, AReversedTriangleShowsOnlyWhenDoubleSided) {
    MeshVisual& triangle = AddTriangle({0, 2, 1});
    EXPECT_EQ(LeftAndRight(), std::pair(false, false));
    // Has to go before the next call, which overwrites the shader that both would share.
    triangle.DestroyNow();
    AddTriangle({0, 2, 1}, "QuarnMorvane/Standard Opaque Double Sided");
    EXPECT_EQ(LeftAndRight(), std::pair(false, true));
}

// A mirrored object has its winding reversed, so the renderer must swap the visible side, or the
// triangle would vanish. The mirror is applied to the object first and then to its space, which
// merged geometry handles at different times.
TEST_P(Conventions, AMirroredTriangleShowsLeftOfTheCentreAndIsLitAlike) {
    AddSun(30, 0);
    SceneObject& space = scene.Create("Space");
    space.MakeSpace();
    SceneObject& triangle = AddTriangle({0, 1, 2}).Owner();
    triangle.SetParent(&space);
    const Pixel lit = PixelAt({0.2f, 0.2f, 0});

    triangle.SetLocalScale({-1, 1, 1});
    EXPECT_EQ(LeftAndRight(), std::pair(true, false));
    EXPECT_EQ(PixelAt({-0.2f, 0.2f, 0}), lit);

    // Two mirrors cancel out: the triangle is back on the right and its winding is the original
    // one.
    space.SetLocalScale({-1, 1, 1});
    EXPECT_EQ(LeftAndRight(), std::pair(false, true));
    EXPECT_EQ(PixelAt({0.2f, 0.2f, 0}), lit);
}

INSTANTIATE_TEST_SUITE_P(Drawing, Conventions, testing::Bool(),
                         [](const auto& test) { return test.param ? "Merged" : "Instanced"; });

using Drawing = PixelTest;

// The indices go beyond 65,535, the most that 16 bits hold. Cut to 16 bits, 69,997 would become
// 4,461, a vertex at the origin like its neighbours, and the triangle would disappear.
TEST_F(Drawing, LargeMeshesGetWideIndices) {
    MeshPtr mesh = Triangle({0, 1, 2}, 70'000);
    // 10,000 triangles without area, ahead of the one that shows.
    std::vector<std::uint32_t> indices(30'000, 0);
    indices.insert(indices.end(), mesh->Indices(0).begin(), mesh->Indices(0).end());
    mesh->SetIndices(0, indices);
    Add(mesh, Flat(k_Red));

    EXPECT_TRUE(HasColor(PixelAt({0.2f, 0.2f, 0}), k_Red));
}

// The two sub-meshes are the upper left and the lower right half of the quad, each with a material
// of its own.
TEST_F(Drawing, SubMeshesTakeTheirMaterialsAndFollowARefill) {
    const MeshPtr mesh = Primitives::Quad();
    mesh->SetIndices(0, {0, 2, 3});
    mesh->SetIndices(1, {0, 3, 1});
    Add(mesh, nullptr).SetMaterials({Flat(k_Red), Flat(k_Green)});
    EXPECT_TRUE(HasColor(PixelAt({-0.3f, 0.3f, 0}), k_Red));
    EXPECT_TRUE(HasColor(PixelAt({0.3f, -0.3f, 0}), k_Green));

    // The new content has three vertices instead of four and lies beside the old quad, so a buffer
    // that was not refilled would show at both places.
    mesh->SetPositions({{1, 1, 0}, {1, 2, 0}, {2, 1, 0}});
    mesh->SetIndices(0, {0, 1, 2});
    EXPECT_TRUE(HasColor(PixelAt({0.3f, -0.3f, 0}), k_Black));
    EXPECT_TRUE(HasColor(PixelAt({1.2f, 1.2f, 0}), k_Red));
}

TEST_F(Drawing, TexturesStartBottomLeftAndFollowTheirContent) {
    Image image(2, 2, {0, 0, 255});
    // One texel differs from the rest, and it must appear in the lower left quarter.
    image.At(0, 0) = {128, 64, 0};
    const auto texture = std::make_shared<Texture>(image, TextureOptions{.filter = TextureFilter::Point});
    const MaterialPtr material = Add(Primitives::Quad(), Flat(k_White)).GetMaterial();
    // Draws once without a texture, so that it has to reach an object that is already on the
    // screen.
    Capture();

    material->SetTexture("_MainTex", texture);
    EXPECT_TRUE(HasColor(PixelAt({-0.25f, -0.25f, 0}), Color::FromBytes(128, 64, 0)));
    // The pixel has u = 0.75, which the offset moves to 1.25. Repeating brings that back to 0.25,
    // the marked texel.
    material->SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_TRUE(HasColor(PixelAt({0.25f, -0.25f, 0}), Color::FromBytes(128, 64, 0)));
    // Another size as well as another content, under the same texture object.
    texture->SetImage(Image(1, 1, {0, 255, 0}));
    EXPECT_TRUE(HasColor(PixelAt({0.25f, -0.25f, 0}), k_Green));
}

// The white quad is hidden by the blue one. Over blue, half green gives (0, 0.5, 0.5), and half
// red over that (0.5, 0.25, 0.25). The nearest quad is added first, so drawing in the order of
// creation would fail.
TEST_F(Drawing, TransparentThingsBlendFarToNearBehindOpaqueOnes) {
    Add(Primitives::Quad(), Flat(k_Red.WithAlpha(0.5f)), {.position = {0, 0, -1}});
    Add(Primitives::Quad(), Flat(k_Green.WithAlpha(0.5f)));
    Add(Primitives::Quad(), Flat(k_Blue), {.position = {0, 0, 1}});
    Add(Primitives::Quad(), Flat(k_White.WithAlpha(0.5f)), {.position = {0, 0, 2}});
    EXPECT_TRUE(HasColor(PixelAt({0, 0, 0}), {0.5f, 0.25f, 0.25f}));
}

TEST_F(Drawing, LayersCanBeMaskedOrDrawnWithAnotherMaterial) {
    const Layer dimmed = scene.LayerNamed("Dimmed");
    Add(Primitives::Quad(), Flat(k_Red)).Owner().SetLayer(dimmed);
    Add(Primitives::Quad(), Flat(k_Blue), {.position = {0, 0, 1}});
    EXPECT_TRUE(HasColor(PixelAt({0, 0, 0}), k_Red));

    // Replaces the opaque red by a quarter of green, so the blue quad behind keeps three quarters.
    settings.layerMaterials[dimmed] = Flat(k_Green.WithAlpha(0.25f));
    EXPECT_TRUE(HasColor(PixelAt({0, 0, 0}), {0, 0.25f, 0.75f}));
    camera.layers = ~MaskOf(dimmed);
    EXPECT_TRUE(HasColor(PixelAt({0, 0, 0}), k_Blue));
}

TEST_F(Drawing, LinesKeepTheirLeastWidthAndCanBeDotted) {
    const MaterialPtr material = Material::Create("Line");
    material->SetFloat("_MinPixels", 6);
    auto& line = scene.Create("Line").Add<LineVisual>(material);
    // The tolerance counts a pixel as covered from about half brightness on, which evens out
    // smoothed edges.
    const auto coverage = [&] { return CountPixels(Capture(), k_White, 127); };
    const auto length = [&] {
        return camera.WorldToScreen(line.Points()[1]).x - camera.WorldToScreen(line.Points()[0]).x;
    };

    // Farther away the line gets shorter on the screen but stays 6 pixels wide, so its area
    // follows its length.
    for (const float depth : {0.0f, 20.0f}) {
        line.SetPoints({{-2, 0, depth}, {2, 0, depth}});
        EXPECT_NEAR(coverage(), 6 * length(), 8);
    }
    line.SetPoints({{-2, 0, 0}, {2, 0, 0}});
    line.SetWidth(0.4f);
    const int solid = coverage();
    // A width of 0.4 is a tenth of the length of 4, so the area is the length squared over ten.
    EXPECT_NEAR(solid, length() * length() / 10, length());
    material->SetFloat("_DotSpacing", 2);
    // A dot of diameter d on every 2d of line covers a quarter of pi times d squared, out of 2d
    // squared: pi / 8.
    EXPECT_NEAR(coverage(), solid * k_Pi / 8, solid * 0.05);
}

TEST_F(Drawing, InstancesOfASetChangeOneByOneAndFollowTheirObject) {
    auto& set = scene.Create("Boxes").Add<InstanceSet>(*Primitives::Cube());
    const auto left = set.Add({-1, 0, 0}, Vec3(0.5f), Flat(k_Red));
    // Shares the material of the left instance and starts out hidden.
    const auto right = set.Add({1, 0, 0}, Vec3(0.5f), set.GetMaterial(left), false);
    EXPECT_TRUE(HasColor(PixelAt({-1, 0, 0}), k_Red));
    EXPECT_TRUE(HasColor(PixelAt({1, 0, 0}), k_Black));

    // The id of the right instance must stay valid when the left one goes.
    set.Remove(left);
    set.SetVisible(right, true);
    set.SetMaterial(right, Flat(k_Green));
    set.Owner().SetPosition({0, 1, 0});
    EXPECT_TRUE(HasColor(PixelAt({-1, 1, 0}), k_Black));
    EXPECT_TRUE(HasColor(PixelAt({1, 1, 0}), k_Green));

    set.Owner().SetActive(false);
    EXPECT_TRUE(HasColor(PixelAt({1, 1, 0}), k_Black));
}

// Hiding an instance must not give up its place in the batches, so showing it again is cheap.
// Changes made while it is hidden still have to arrive there.
TEST_F(Drawing, InstancesOfASetKeepTheirPiecesWhileHiddenAndShowWhereTheyAreNow) {
    auto& set = scene.Create("Boxes").Add<InstanceSet>(*Primitives::Cube());
    const MaterialPtr red = Flat(k_Red);
    std::vector<InstanceSet::Id> ids;
    for (int column = -2; column <= 2; ++column)
        ids.push_back(set.Add({column, 0, 0}, Vec3(0.5f), red));
    // Counts what the batches hold, whether it is visible or not.
    const auto pieces = [&] {
        std::size_t count = 0;
        for (const auto& batch : scene.System<RenderScene>().Sync().Batches())
            for (const auto& chunk : batch->Chunks())
                count += chunk->Count();
        return count;
    };
    Capture();
    ASSERT_EQ(pieces(), ids.size());

    for (const InstanceSet::Id id : ids)
        set.SetVisible(id, false);
    const Image hidden = Capture();
    EXPECT_EQ(pieces(), ids.size());
    EXPECT_EQ(CountPixels(hidden, k_Red), 0);

    // One is moved and recoloured while hidden, one only shown again.
    set.Place(ids[0], {-2, 1, 0}, Vec3(0.5f));
    set.SetMaterial(ids[0], Flat(k_Green));
    set.SetVisible(ids[0], true);
    set.SetVisible(ids[4], true);
    const Image shown = Capture();
    EXPECT_TRUE(HasColor(PixelAt(shown, {-2, 1, 0}), k_Green));
    // The old place stays empty, so the instance did not come back with its former placement.
    EXPECT_TRUE(HasColor(PixelAt(shown, {-2, 0, 0}), k_Black));
    EXPECT_TRUE(HasColor(PixelAt(shown, {2, 0, 0}), k_Red));
    // The middle instance is still hidden, though its neighbours in the set changed.
    EXPECT_TRUE(HasColor(PixelAt(shown, {0, 0, 0}), k_Black));

    // A removed instance lets go of its piece.
    set.Remove(ids[2]);
    Capture();
    EXPECT_EQ(pieces(), ids.size() - 1);
}

TEST_F(Drawing, CamerasDrawIntoTargetsImagesAndViewports) {
    Add(Primitives::Cube(), Flat(k_Red));
    camera.backdrop = Backdrop::Image;
    camera.backdropImage = std::make_shared<Texture>(Image(1, 1, {0, 0, 255}));
    auto& second = scene.Create("Second").Add<Camera>();
    second.Owner().SetPosition({0, 0, -1});
    second.target = std::make_shared<RenderTarget>(16, 16);
    // The camera gets the right half of the screen. The left half stays black, not even showing
    // the backdrop.
    camera.viewport = {{0.5f, 0}, {1, 1}};

    const Image screen = Capture();
    EXPECT_TRUE(HasColor(screen.At(screen.Width() / 4, screen.Height() / 2), k_Black));
    EXPECT_TRUE(HasColor(screen.At(screen.Width() * 3 / 4, screen.Height() / 2), k_Red));
    EXPECT_TRUE(HasColor(screen.At(screen.Width() - 1, 0), k_Blue));
    // The second camera is so close to the cube that red fills its target to the last pixel.
    EXPECT_EQ(CountPixels(renderer.ReadPixels(second.target), k_Red), 16 * 16);

    const Image thumbnail = camera.RenderImage(48, 24).value();
    // A picture taken on request covers the whole image and ignores the viewport: the cube is at
    // its centre.
    EXPECT_TRUE(HasColor(thumbnail.At(24, 12), k_Red));
    EXPECT_TRUE(HasColor(thumbnail.At(0, 0), k_Blue));
}

TEST_F(Drawing, EachEyeGetsItsOwnViewAndItsOwnPasses) {
    // Lies behind the large blue quad, so it can show up just through the pass below.
    const MeshVisual& hidden = Add(Primitives::Quad(), Flat(k_Red), {.position = {0, 0, 1}});
    Add(Primitives::Quad(), Flat(k_Blue), {.scale = Vec3(50)});
    for (const float side : {-2.0f, 2.0f})
        camera.eyes.push_back(
            {{.position = {side, 0, 0}}, camera.ProjectionMatrix(1), std::make_shared<RenderTarget>(60, 60)});

    // The subscription has to live until the capture. The pass runs for both eyes, and
    // context.Target() is the target of the eye being drawn.
    const Subscription pass = scene.System<RenderHooks>().afterScene.Subscribe([&](PassContext& context) {
        const RenderTargetPtr mask = context.TemporaryTarget();
        // Two temporary targets in use at once must not be the same one.
        EXPECT_NE(mask, context.TemporaryTarget());
        context.Clear(mask, k_White);
        context.DrawVisual(mask, hidden, *Flat(k_Green));
        context.Blit(mask, context.Target(), *Material::Create("Engine/Copy"));
    });
    Capture();

    const Image left = renderer.ReadPixels(camera.eyes[0].target);
    const Image right = renderer.ReadPixels(camera.eyes[1].target);
    // From an eye at -2 the quad appears 17 pixels right of the middle, from one at +2 as far to
    // the left.
    EXPECT_TRUE(HasColor(left.At(47, 30), k_Green));
    EXPECT_TRUE(HasColor(left.At(13, 30), k_White));
    EXPECT_TRUE(HasColor(right.At(13, 30), k_Green));
}

TEST_F(Drawing, APassCanRedrawLayersWithItsOwnMaterial) {
    const Layer marked = scene.LayerNamed("Marked");
    Add(Primitives::Quad(), Flat(k_Red), {.position = {-1, 0, 0}}).Owner().SetLayer(marked);
    Add(Primitives::Quad(), Flat(k_Red), {.position = {1, 0, 0}});
    // The pass draws over the finished scene, so the quad outside the layer keeps its own red.
    const Subscription pass = scene.System<RenderHooks>().afterScene.Subscribe(
        [&](PassContext& context) { context.DrawLayers(context.Target(), MaskOf(marked), *Flat(k_Green)); });

    EXPECT_TRUE(HasColor(PixelAt({-1, 0, 0}), k_Green));
    EXPECT_TRUE(HasColor(PixelAt({1, 0, 0}), k_Red));
}

TEST_F(Drawing, DepthIsLinearOfOpaqueLayersOnlyAndTheFarthestPerTexel) {
    constexpr int k_Size = 16;
    const Layer markers = scene.LayerNamed("Markers");
    camera.nearClip = 1;
    camera.farClip = 21;
    // A wall that ends a little above the middle of the view, behind glass and a marker.
    Add(Primitives::Quad(), Flat(k_Red), {.position = {0, -49.8f, 6}, .scale = Vec3(100)});
    Add(Primitives::Quad(), Flat(k_Blue.WithAlpha(0.5f)), {.scale = Vec3(100)});
    Add(Primitives::Quad(), Flat(k_Green), {.position = {0, 0, 1}, .scale = Vec3(100)}).Owner().SetLayer(markers);

    // Glass and marker are nearer than the wall, yet neither may count at any quality level.
    for (int quality = 0; quality < std::ssize(k_QualityLevels); ++quality) {
        settings.SetQualityIndex(quality);
        const auto depth = camera.RequestDepth(k_Size, ~MaskOf(markers));
        // The result needs to be there after the second picture at the latest.
        Capture();
        Capture();
        ASSERT_EQ(depth->status, DepthReadback::Status::Done);
        EXPECT_EQ(depth->view, camera.ViewMatrix());
        EXPECT_NEAR(depth->depths[0], 0.5f, 1e-4f);
        // The last texel of row 7, just below the middle, sees nothing but wall. Row 8 begins at
        // the middle, where the wall ends 0.2 units higher: it holds both wall and emptiness, and
        // the farthest, 1, wins.
        EXPECT_NEAR(depth->depths[8 * k_Size - 1], 0.5f, 1e-4f);
        EXPECT_EQ(depth->depths[8 * k_Size], 1);
    }

    // A request that waits while drawing is switched off fails within that frame, so its owner is
    // not left waiting.
    const auto unserved = camera.RequestDepth(k_Size);
    engine.SetDrawing(false);
    engine.RunFrame(0.02f);
    EXPECT_EQ(unserved->status, DepthReadback::Status::Failed);
}

} // namespace
} // namespace Quarn
