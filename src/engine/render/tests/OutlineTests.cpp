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
        while (edge < picture.Width() - 1 && picture.At(edge + 1, y) == picture.At(picture.Width() / 2, y))
            ++edge;
        return {picture.At(edge + 1, y), picture.At(picture.Width() / 2, y)};
    }

    SelectionOutlines& outlines = scene.System<SelectionOutlines>();
    MeshVisual* box = nullptr;
};

TEST_F(Outlines, LieOutsideTheSilhouetteInThePaletteColour) {
    const Pixel inside = PixelAt({0, 0, 0});
    EXPECT_EQ(scene.System<RenderHooks>().afterScene.HandlerCount(), 0);

    outlines.SetEntries({{0, {*box}}});
    EXPECT_EQ(scene.System<RenderHooks>().afterScene.HandlerCount(), 1);
    auto [edge, middle] = EdgeAndInside("Outline");
    EXPECT_TRUE(HasColor(edge, k_Orange)) << int(edge.r) << " " << int(edge.g) << " " << int(edge.b);
    EXPECT_EQ(middle, inside);

    outlines.SetPalette(SelectionOutlines::MakePalette(k_Orange, {k_Grey, k_Grey, k_Grey, k_Grey, k_Gold}));
    outlines.SetEntries({{5, {*box}}});
    std::tie(edge, middle) = EdgeAndInside("OutlineInAPaletteColour");
    EXPECT_TRUE(HasColor(edge, k_Gold));
    outlines.SetEntries({{9, {*box}}});
    std::tie(edge, middle) = EdgeAndInside();
    EXPECT_TRUE(HasColor(edge, k_Orange));

    outlines.SetEntries({});
    EXPECT_EQ(scene.System<RenderHooks>().afterScene.HandlerCount(), 0);
    std::tie(edge, middle) = EdgeAndInside();
    EXPECT_TRUE(HasColor(edge, {0, 0, 0}));
}

TEST_F(Outlines, SkipObjectsThatDied) {
    outlines.SetEntries({{0, {*box}}});
    box->Owner().DestroyNow();
    const Image picture = Capture();
    EXPECT_EQ(CountPixels(picture, Color{0, 0, 0}), picture.Width() * picture.Height());
}

} // namespace
} // namespace Quarn
