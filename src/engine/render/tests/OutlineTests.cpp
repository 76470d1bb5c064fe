/*
 * Surrounds objects with selection outlines and checks the result by reading rendered pixels back.
 * The fixture places one flat grey cube and keeps a reference to the scene's outline system. A
 * test passes that system entries, each a palette index with its objects, then draws a frame and
 * samples it. A new entry list replaces the previous one, and an empty list takes the outlines
 * away. Besides colour, the tests cover hook registration, camera layers, graphics memory and
 * objects destroyed while still listed.
 */
#include "engine/render/Primitives.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SelectionOutlines.h"
#include "support/engine/PixelTest.h"

namespace Quarn {
namespace {

constexpr Color k_Grey{0.5f, 0.5f, 0.5f};
constexpr Color k_Orange = Color::FromBytes(255, 102, 0);
constexpr Color k_Gold = Color::FromBytes(182, 152, 0);

class Outlines : public PixelTest {
protected:
    Outlines() {
        box = &Add(Primitives::Cube(), Flat(k_Grey), {.scale = Vec3(2)});
        outlines.width = 3;
    }

    /// The colours just outside the box's right edge, at its middle and well inside it.
    std::pair<Pixel, Pixel> EdgeAndInside(const std::string& name = "") {
        const Image picture = Capture();
        if (!name.empty())
            KeepPicture(picture, name);
        int edge = picture.Width() / 2;
        const int y = picture.Height() / 2;
        // The flat material gives the box a single exact colour, so the first pixel to differ from
        // the middle one lies just beyond the silhouette.
        while (edge < picture.Width() - 1 && picture.At(edge + 1, y) == picture.At(picture.Width() / 2, y))
            ++edge;
        return {picture.At(edge + 1, y), picture.At(picture.Width() / 2, y)};
    }

    SelectionOutlines& outlines = scene.System<SelectionOutlines>();
    MeshVisual* box = nullptr;
};

TEST_F(Outlines, LieOutsideTheSilhouetteInThePaletteColour) {
    // Sampled before there is an outline, so that the later comparison shows the outline leaves
    // the box's own pixels unchanged.
    const Pixel inside = PixelAt({0, 0, 0});
    EXPECT_EQ(scene.System<RenderHooks>().afterScene.HandlerCount(), 0);

    // The hook gains its handler with the first entries and loses it with the last, so a scene
    // without outlines has no handler to run after it.
    outlines.SetEntries({{0, {*box}}});
    EXPECT_EQ(scene.System<RenderHooks>().afterScene.HandlerCount(), 1);
    auto [edge, middle] = EdgeAndInside("Outline");
    EXPECT_TRUE(HasColor(edge, k_Orange)) << int(edge.r) << " " << int(edge.g) << " " << int(edge.b);
    EXPECT_EQ(middle, inside);

    outlines.SetPalette(SelectionOutlines::MakePalette(k_Orange, {k_Grey, k_Grey, k_Grey, k_Grey, k_Gold}));
    // The first argument of the palette is index 0 and the list supplies 1 to 5, so entry 5 takes
    // the fifth listed colour, gold.
    outlines.SetEntries({{5, {*box}}});
    std::tie(edge, middle) = EdgeAndInside("OutlineInAPaletteColour");
    EXPECT_TRUE(HasColor(edge, k_Gold));
    // Index 9 lies beyond the six colours of this palette and falls back to the colour of index 0.
    outlines.SetEntries({{9, {*box}}});
    std::tie(edge, middle) = EdgeAndInside();
    EXPECT_TRUE(HasColor(edge, k_Orange));

    outlines.SetEntries({});
    EXPECT_EQ(scene.System<RenderHooks>().afterScene.HandlerCount(), 0);
    std::tie(edge, middle) = EdgeAndInside();
    EXPECT_TRUE(HasColor(edge, {0, 0, 0}));
}

/// Two cubes side by side in one mesh, each a sub-mesh of its own, as an object of two materials arrives.
MeshPtr TwoParts() {
    const MeshPtr cube = Primitives::Cube();
    auto mesh = std::make_shared<Mesh>("two parts");
    std::vector<Vec3> positions;
    for (const float shift : {-1.0f, 1.0f})
        for (const Vec3& corner : cube->Positions())
            positions.push_back(corner + Vec3(shift, 0, 0));
    mesh->SetPositions(std::move(positions));
    const auto indices = cube->Indices(0);
    // The positions must be set by now, since a mesh rejects indices that have no vertex. The
    // second cube's vertices follow the first's: with 24 vertices in a cube, index 5 of part 1
    // would become 29.
    for (std::uint32_t part = 0; part < 2; ++part) {
        std::vector<std::uint32_t> shifted;
        for (const std::uint32_t index : indices)
            shifted.push_back(index + part * static_cast<std::uint32_t>(cube->VertexCount()));
        mesh->SetIndices(part, std::move(shifted));
    }
    mesh->ComputeNormals();
    return mesh;
}

TEST_F(Outlines, GoRoundEverySubMeshOfAnObject) {
    // The fixture's box would overlap both cubes, so it has to go first.
    box->Owner().DestroyNow();
    MeshVisual& parts = Add(TwoParts(), Flat(k_Grey));
    parts.SetMaterials({Flat(k_Grey), Flat(k_Gold)});
    outlines.SetEntries({{0, {parts}}});
    const Image picture = Capture();
    KeepPicture(picture, "OutlineOfTwoSubMeshes");
    for (const float side : {-1.0f, 1.0f}) {
        // The cubes are one unit wide and centred at x = -1 and 1, so their outer sides are at
        // -1.5 and 1.5. The sample lies 0.05 beyond each, level with the face at z = -0.5. An
        // outline round only one sub-mesh would fail on the other side.
        const Pixel beside = PixelAt(picture, {side * 1.55f, 0, -0.5f});
        EXPECT_TRUE(HasColor(beside, k_Orange, 40)) << side;
    }
}

TEST_F(Outlines, ReachOnlyTheCamerasThatShowTheObject) {
    constexpr int k_Hidden = 3;
    Camera& room = scene.Create("Room camera").Add<Camera>();
    room.Owner().SetPosition({0, 0, -5});
    room.target = std::make_shared<RenderTarget>(160, 120);
    room.backdrop = Backdrop::Color;
    // Every layer but the hidden one: bit 3 is clear and the other 31 are set.
    room.layers = ~MaskOf(k_Hidden);
    box->Owner().SetLayer(k_Hidden);
    outlines.SetEntries({{0, {*box}}});
    // This draws the frame for its effect on the room camera's target, which is read next; the
    // returned picture is not needed.
    Capture();
    const Image seen = renderer.ReadPixels(room.target);
    EXPECT_EQ(CountPixels(seen, {0, 0, 0}), seen.Width() * seen.Height());
    // The main camera still shows the outline, which proves that there was one for the room camera
    // to leave out.
    EXPECT_GT(CountPixels(Capture(), k_Orange, 40), 0);
}

TEST_F(Outlines, LeaveNoCopyOfTheirMeshesOnTheGraphicsProcessorOnceGone) {
    box->Owner().DestroyNow();
    MeshVisual& parts = Add(TwoParts(), Flat(k_Grey));
    // Drawing once before measuring puts the plain scene's own data into the baseline, so that
    // what is added later belongs to the outlines.
    Capture();
    const std::size_t plain = renderer.GraphicsBytes();
    outlines.SetEntries({{0, {parts}}});
    Capture();
    EXPECT_GT(renderer.GraphicsBytes(), plain);
    outlines.SetEntries({});
    // The memory is compared after many further frames, not straight after the entries are
    // cleared, which leaves time for a delayed release.
    for (int frame = 0; frame < 700; ++frame)
        renderer.DrawFrame();
    // What stays is the palette's one texel.
    EXPECT_EQ(renderer.GraphicsBytes(), plain + sizeof(Pixel));
}

TEST_F(Outlines, SkipObjectsThatDied) {
    outlines.SetEntries({{0, {*box}}});
    // The entry still names the box when the next frame is drawn; a wholly black picture means
    // neither the box nor an outline was drawn.
    box->Owner().DestroyNow();
    const Image picture = Capture();
    EXPECT_EQ(CountPixels(picture, Color{0, 0, 0}), picture.Width() * picture.Height());
}

} // namespace
} // namespace Quarn
