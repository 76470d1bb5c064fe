/*
 * Draws a box and checks the annotation outline by the pixels that come out. The tests write the
 * static outline request, step a frame so that the feature takes it over, and then capture the
 * picture. Since the request is shared by the whole process, the fixture clears it before and
 * after each test. The last test uses the same setup for the marker's badge material.
 */
#include "annotations/outline/AnnotationsOutlineFeature.h"
#include "annotations/outline/AnnotationsOutlineGlobalSettings.h"
#include "engine/render/Primitives.h"
#include "engine/render/SelectionOutlines.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/PixelTest.h"

namespace Quarn {
namespace {

constexpr Color k_Grey{0.5f, 0.5f, 0.5f};
constexpr Color k_Green = Color::FromBytes(0, 200, 80);
constexpr Color k_Orange = Color::FromBytes(255, 102, 0);

/// A grey box in the middle of the picture, and the tool's outline drawn by its own pass.
class AnnotationOutline : public PixelTest {
protected:
    // Reset leaves the colour alone, so it is set here as well; otherwise a test could depend on
    // the one before it.
    AnnotationOutline() {
        box = &Add(Primitives::Cube(), Flat(k_Grey), {.scale = Vec3(2)});
        AnnotationsOutlineGlobalSettings::Reset();
        AnnotationsOutlineGlobalSettings::SetColor(k_Green);
    }
    ~AnnotationOutline() override { AnnotationsOutlineGlobalSettings::Reset(); }

    /// The colour just outside the box's right edge, after the frame's updates.
    Pixel Edge() {
        scene.Step(1.0f / 60);
        const Image picture = Capture();
        // Starts at the centre and walks right while the next pixel still has the centre's colour,
        // then returns the one after. This needs a box that covers the centre in one flat colour.
        int edge = picture.Width() / 2;
        const int y = picture.Height() / 2;
        while (edge < picture.Width() - 1 && picture.At(edge + 1, y) == picture.At(picture.Width() / 2, y))
            ++edge;
        return picture.At(edge + 1, y);
    }

    AnnotationsOutlineFeature& feature = scene.Create("AnnotationsRoot").Add<AnnotationsOutlineFeature>();
    MeshVisual* box = nullptr;
};

TEST_F(AnnotationOutline, DrawsTheRequestInItsColourUntilReset) {
    // With no request the background comes right after the box, so black here means no outline.
    EXPECT_TRUE(HasColor(Edge(), {0, 0, 0}));
    EXPECT_FALSE(feature.IsDrawing());

    AnnotationsOutlineGlobalSettings::SetObject(box->Owner());
    EXPECT_TRUE(AnnotationsOutlineGlobalSettings::ShouldDraw());
    const Pixel edge = Edge();
    EXPECT_TRUE(HasColor(edge, k_Green)) << int(edge.r) << " " << int(edge.g) << " " << int(edge.b);
    EXPECT_TRUE(feature.IsDrawing());

    // Resetting changes only the request; the step inside Edge lets the feature see it and empty
    // its pass.
    AnnotationsOutlineGlobalSettings::Reset();
    EXPECT_TRUE(HasColor(Edge(), {0, 0, 0}));
    EXPECT_FALSE(feature.IsDrawing());
}

TEST_F(AnnotationOutline, LeavesTheSelectionOutlinesOfTheReviewToolsAlone) {
    SelectionOutlines& selection = scene.System<SelectionOutlines>();
    // The same box is now listed in both passes, so a shared entry list would show up as a changed
    // count or colour.
    selection.SetEntries({{0, {*box}}});
    AnnotationsOutlineGlobalSettings::SetObject(box->Owner());
    // Called for its frame step alone, so that the feature draws once before the selection is
    // checked.
    Edge();
    ASSERT_EQ(selection.Entries().size(), 1U);
    AnnotationsOutlineGlobalSettings::Reset();
    // With the tool's request gone, the selection's own orange outline must still be around the
    // box.
    EXPECT_TRUE(HasColor(Edge(), k_Orange));
    EXPECT_EQ(selection.Entries().size(), 1U);
}

TEST_F(AnnotationOutline, RequestWhoseVisualsAllDiedAddsNoPass) {
    // Never enabled, an empty list, and a list of dead visuals.
    EXPECT_FALSE(AnnotationsOutlineGlobalSettings::ShouldDraw());
    // This turns the request on, so the false that follows is due to the empty list.
    AnnotationsOutlineGlobalSettings::Set({});
    EXPECT_FALSE(AnnotationsOutlineGlobalSettings::ShouldDraw());
    AnnotationsOutlineGlobalSettings::SetObject(box->Owner());
    // The list still holds the box's handle, but it no longer leads to a living visual.
    box->Owner().DestroyNow();
    EXPECT_FALSE(AnnotationsOutlineGlobalSettings::ShouldDraw());
    const Image picture = Capture();
    scene.Step(1.0f / 60);
    EXPECT_FALSE(feature.IsDrawing());
    // The earlier picture gives only the size. With the box gone and no outline, every pixel must
    // be black.
    EXPECT_EQ(CountPixels(Capture(), Color{0, 0, 0}), picture.Width() * picture.Height());
}

/// The marker's badge: its middle colour at the centre, its background towards the rim, nothing past the round edge.
TEST_F(AnnotationOutline, TheMarkerBadgeShowsItsTwoColoursInACircle) {
    // The box stands at the centre too and would get in the way of the badge.
    box->Owner().SetActive(false);
    MaterialPtr badge = Material::Create("Annotations/Marker");
    badge->SetColor("_BackgroundColor", k_Orange);
    badge->SetColor("_MiddleColor", k_Green);
    Add(Primitives::Quad(), badge, {.scale = Vec3(2)});
    const Image picture = Capture();
    EXPECT_TRUE(HasColor(PixelAt(picture, {0, 0, 0}), k_Green));
    EXPECT_TRUE(HasColor(PixelAt(picture, {0.75f, 0, 0}), k_Orange));
    // This point is about 1.34 from the centre, out in a corner, whereas the one at 0.75 is still
    // within the round edge.
    EXPECT_TRUE(HasColor(PixelAt(picture, {0.95f, 0.95f, 0}), {0, 0, 0}));
}

} // namespace
} // namespace Quarn
