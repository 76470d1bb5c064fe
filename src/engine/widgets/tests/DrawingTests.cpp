/*
 * Builds widgets on a canvas, captures the window and judges the result by counting pixels,
 * sampling colors or comparing whole pictures. `Draw` replaces what the canvas held, steps once
 * for the layout and returns the capture, while settings of the canvas itself last from one call
 * to the next. Areas are checked against geometry, and the two tests with a scene behind the
 * widgets also look at depth and at the renderer's draw calls. The sheets further down fill one
 * crowded screen for the test of batching.
 */
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/ScrollView.h"
#include "engine/widgets/controls/TextField.h"
#include "support/engine/PixelTest.h"
#include "support/engine/WidgetDriver.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr Color k_Red{1, 0, 0, 1};
constexpr Color k_Blue{0, 0, 1, 1};

class WidgetDrawing : public PixelTest {
protected:
    // The window's size fixes the sample points below: its middle is (600, 380), and y counts up
    // from the bottom.
    WidgetDrawing() : PixelTest({1200, 760}) { engine.SetDrawing(false); }

    /// Draws the element alone on the canvas.
    Image Draw(const Element& element) {
        // Removed at once, so that the old element is gone before the new one is built and cannot
        // appear in its picture.
        root.Owner().DestroyChildrenNow();
        element.Build(root);
        user.Step();
        return user.Capture();
    }

    Widget& root = Area("Canvas").With<Canvas>().Build(scene.Create("Interface"));
    // Read from `root`, so it has to be declared after it.
    Canvas& canvas = *root.RootCanvas();
    WidgetSystem& widgets = scene.System<WidgetSystem>();
    WidgetDriver user{scene};
};

Element Filled(Element element, FillMethod method, float amount) {
    // The settings are captured by copy, because the element is built after this function has
    // returned.
    return element.Configure<Picture>([=](Picture& picture) {
        picture.style.fillMethod = method;
        picture.style.fillOrigin = FillOrigin::Top;
        picture.SetFillAmount(amount);
    });
}

Sprite RedOverBlue() {
    Image image(8, 8, {255, 0, 0});
    // Half of the 64 pixels, the first four rows, turn blue. Rows count from the bottom, so red
    // ends up on top.
    std::ranges::fill(image.Pixels().first(32), Pixel{0, 0, 255});
    // Point filtering keeps the border between the colors sharp, and clamping keeps the opposite
    // edge from bleeding in.
    return Sprite::Of(
        std::make_shared<Texture>(image, TextureOptions{.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp}));
}

TEST_F(WidgetDrawing, EdgesFallOnWholePixelsAtAnyScale) {
    for (const float scale : {0.8f, 1.0f, 1.37f, 3.0f}) {
        canvas.SetScale(scale);
        // Position and, at most of the scales, size come out fractional in pixels, so unsnapped
        // edges would blend.
        const Image picture = Draw(Plate("Plate", k_Red).Size(201, 163).At(Anchor::BottomLeft, {10.3f, 7.6f}));
        const int red = CountPixels(picture, k_Red, 0);
        // Red and black pixels together must make up the whole picture; one blended edge pixel
        // would break the sum.
        EXPECT_EQ(red + CountPixels(picture, k_Black, 0), picture.Width() * picture.Height()) << scale;
        // Snapping may shift the size by about a pixel each way. At scale 1 that is 201 + 163 =
        // 364 pixels around an area of 32763.
        EXPECT_NEAR(red, 201 * 163 * scale * scale, 364 * scale) << scale;
    }
}

TEST_F(WidgetDrawing, ShapesCoverWhatTheyShould) {
    // The wide tolerance takes in smoothed edge pixels that are at least about half red, so that
    // the count comes close to the true area.
    const auto areaOf = [&](Element element) { return CountPixels(Draw(element), k_Red, 127); };
    const float disc = k_Pi * 100 * 100;
    EXPECT_NEAR(areaOf(Plate("Disc", k_Red).Size(200).Round()), disc, 40);
    // The hole has half the radius, 50 of 100, and so takes a quarter of the disc.
    EXPECT_NEAR(areaOf(Ring("Ring", k_Red, 50).Size(200)), disc * 0.75f, 40);
    EXPECT_NEAR(areaOf(Plate("Turned", k_Red).Size(200).Rotate(30)), 200 * 200, 40);
    EXPECT_NEAR(
        areaOf(Plate("Arrow", k_Red).Size(200, 90).Configure<Picture>([](Picture& p) { p.style.triangle = true; })),
        9000, 40);
    // The disc starts 100 left of the area's edge and is 200 wide, so clipping leaves its right
    // half.
    EXPECT_NEAR(
        areaOf(Area("Mask", {Plate("Disc", k_Red).Size(200).Round().At(Anchor::Left, {-100, 0})}).Size(400).Clip()),
        disc / 2, 40);
    // 0.3 of 200 by 100 is 6000. Straight edges need hardly any tolerance.
    EXPECT_NEAR(areaOf(Filled(Plate("Bar", k_Red).Size(200, 100), FillMethod::Horizontal, 0.3f)), 6000, 1);

    // The sampled point lies 30 left of the middle and 30 above it, well inside the radius of 100,
    // so it is black only if the missing quarter is the last one.
    const Image pie = Draw(Filled(Plate("Pie", k_Red).Size(200).Round(), FillMethod::Radial, 0.75f));
    EXPECT_NEAR(CountPixels(pie, k_Red, 127), disc * 0.75f, 40);
    EXPECT_TRUE(HasColor(pie.At(570, 410), k_Black)) << "clockwise from the top leaves the upper left";
}

TEST_F(WidgetDrawing, TexturesStandUprightAndGroupsFadeThem) {
    const Image picture = Draw(Area("Group", {Photo("Photo", RedOverBlue()).Size(100)})
                                   .With<WidgetGroup>()
                                   .Configure<WidgetGroup>([](WidgetGroup& group) { group.alpha = 0.5f; }));
    // The photo spans y 330 to 430. The samples at 410 and 350 fall in its upper and lower half,
    // which would swap if the texture were upside down.
    EXPECT_TRUE(HasColor(picture.At(600, 410), k_Red * 0.5f));
    EXPECT_TRUE(HasColor(picture.At(600, 350), k_Blue * 0.5f));
}

TEST_F(WidgetDrawing, SlicesKeepTheirSizeAndAMaterialDrawsWithItsOwnShader) {
    // One corner texel is made white. Stretched with the picture it would cover about 37 by 12
    // pixels; inside a slice it keeps its size and covers one.
    Sprite sliced = RedOverBlue();
    sliced.slice = 3;
    Image image = sliced.texture->GetImage();
    image.At(0, 0) = {255, 255, 255};
    // `image` is a copy, so the change has to be handed back to the texture.
    sliced.texture->SetImage(image);
    EXPECT_EQ(CountPixels(Draw(Photo("Frame", sliced).Size(300, 100)), k_White), 1);

    // Static because the material keeps its address, and the picture that holds the material
    // outlives the test's body.
    static const Shader s_Plain{.source = "widget.glsl", .passes = {ShaderPass{}}};
    const Image picture = Draw(Plate("Shaded", k_Red).Size(100).Round().Configure<Picture>([](Picture& shaded) {
        shaded.SetMaterial(std::make_shared<Material>(&s_Plain));
    }));
    EXPECT_EQ(CountPixels(picture, k_Red), 100 * 100) << "the material knows nothing of round corners";
}

TEST_F(WidgetDrawing, TextSurvivesTheGlyphAtlasFillingUp) {
    const Element sample = Title("Morvane");
    const Image before = Draw(sample);
    // Guards the comparison at the end, which two blank pictures would pass as well.
    ASSERT_GT(CountPixels(before, GetTheme().textStrong), 100);
    // Each size needs its own large glyphs, so four alphabets crowd the atlas. The sample must
    // then come out again without one differing pixel.
    for (float size = 400; size < 404; ++size)
        Draw(Body("ABCDEFGHIJKLMNOPQRSTUVWXYZ").FontSize(size));
    EXPECT_EQ(CountDifferences(Draw(sample), before, 0), 0);
}

TEST_F(WidgetDrawing, ACanvasInTheWorldIsHiddenByTheSceneOnlyIfItAsks) {
    // Placed in front of the canvas, at the same x as the plate, so that it covers the plate once
    // depth counts.
    Add(Primitives::Quad(), Flat(k_Blue), {.position = {1, 0, -1}});
    canvas.SetSpace(CanvasSpace::World);
    // A hundred points become one unit: the plate, 100 points to the right, is centered on x = 1
    // and reaches from 0.5 to 1.5.
    root.Owner().SetLocal({.scale = Vec3(0.01f)});
    Draw(Plate("Plate", k_Red).Size(100).At(Anchor::Center, {100, 0}));
    EXPECT_TRUE(HasColor(PixelAt({1, 0, 0}), k_Red));
    EXPECT_TRUE(HasColor(PixelAt({-1, 0, 0}), k_Black));
    canvas.SetDepthTested(true);
    EXPECT_TRUE(HasColor(PixelAt({1, 0, 0}), k_Blue));
    // A picture can opt out of the test that its canvas asks for.
    user.Get<Picture>("Plate").SetDepthTest(false);
    EXPECT_TRUE(HasColor(PixelAt({1, 0, 0}), k_Red));
}

TEST_F(WidgetDrawing, AnOpaqueScreenOverTheWholeWindowLeavesTheSceneUndrawn) {
    // Gives the scene something to draw; without it, zero draw calls would prove nothing.
    Add(Primitives::Quad(), Flat(k_Blue), {.position = {0, 0, -1}});
    Draw(Plate("Screen", k_Red).Fill());
    EXPECT_EQ(renderer.Statistics().drawCalls, 0u);
    EXPECT_TRUE(HasColor(PixelAt({0, 0, 0}), k_Red));

    // One that lets anything of the scene through does not.
    for (const Element& screen :
         {Plate("Screen", Color{1, 0, 0, 0.5f}).Fill(), Plate("Screen", k_Red).Fill({0, 0, 0, 1}),
          Plate("Screen", k_Red).Fill().Configure<Picture>([](Picture& picture) { picture.style.radius = 8; })}) {
        // The first screen is half transparent, the second leaves a strip one point high at the
        // bottom, and the third is open at its rounded corners.
        Draw(screen);
        EXPECT_GT(renderer.Statistics().drawCalls, 0u);
    }
}

// Shows every kind of button at rest, on and disabled. The test finds "Hovered" and "Pressed" by
// name to bring them into those states, so the names matter.
Element ButtonSheet() {
    Element sheet = Panel("Buttons", {PanelHeader("Buttons: resting, on, disabled")});
    const auto on = [](Button& button) { button.SetOn(true); };
    for (const auto& [name, kind] : {std::pair("Normal", ButtonKind::Normal), std::pair("Primary", ButtonKind::Primary),
                                     std::pair("Quiet", ButtonKind::Quiet), std::pair("Danger", ButtonKind::Danger)}) {
        sheet.Add(Row({TextButton(name, name, kind).Grow(), TextButton("On", name, kind).Configure<Button>(on).Grow(),
                       TextButton("Off", name, kind).Disabled().Grow()}));
    }
    return sheet
        .Add(Row({TextButton("Hovered", "Hovered").Grow(), TextButton("Pressed", "Pressed").Grow(),
                  TextButton("Share", "Share", ButtonKind::Normal, "link").Grow()}))
        .Add(Toolbar("Tools", StackDirection::Row,
                     {IconButton("Select", "near_me").Configure<Button>(on), IconButton("Orbit", "3d_rotation"),
                      IconButton("Walk", "directions_walk"), Divider(StackDirection::Row),
                      IconButton("Sun", "wb_sunny"), IconButton("Measure", "straighten").Disabled()}));
}

// Mixes several scripts with the byte FF, which is never valid in UTF-8, so broken text has to be
// drawn too. The highlight searches in capitals for a word written in small letters.
Element TextSheet() {
    const Theme& theme = GetTheme();
    const auto highlight = [&](Label& label) {
        label.SetHighlights(FindAllIgnoringCase(label.Text(), "ÉTAGE"), theme.accentText);
    };
    return Panel("Text",
                 {
                     Title("Duplex apartment"),
                     Body("Premier étage · Ελληνικά · 東京都 · שלום · \xFF").Configure<Label>(highlight),
                     Body("A name that is much too long for the one line that it is given"),
                     Caption("Modified 3 days ago"),
                     Row({Filled(Ring("Progress", theme.accent, 4).Size(40), FillMethod::Radial, 0.7f),
                          Photo("Photo", RedOverBlue()).Size(56, 40).Radius(8),
                          Plate("Gradient", theme.success).Size(80, 40).Radius(8).Configure<Picture>([&](Picture& p) {
                              p.style.gradientTo = theme.warning;
                          }),
                          Plate("Arrow", theme.text).Size(24, 14).Configure<Picture>([](Picture& p) {
                              p.style.triangle = true;
                          }),
                          Body("12.5 m").Rotate(25)})
                         .Gap(16),
                 });
}

// "Name" and "View" are worked by the test through these names.
Element FormSheet() {
    return Panel("Form",
                 {
                     PanelHeader("Fields", {IconButton("Close", "close")}),
                     SearchField("Search"),
                     Field("Name", "Name", {IconButton("Clear", "cancel")}),
                     Field("Locked", "Disabled").Disabled(),
                     TextArea("Comment").Configure<TextField>([](TextField& field) {
                         field.SetText(
                             "The stair's top riser is 20 mm higher than the others. Can we check the slab level?");
                     }),
                     Divider(),
                     Property("Weather", Choice("Weather", {"Sunny"}).Width(160).Disabled()),
                     Property("View", Choice("View", {"Top", "Left", "Right"}).Width(160)),
                 });
}

TEST_F(WidgetDrawing, AScreenWithEveryControlAndALongListTakesAHandfulOfCalls) {
    camera.backdrop = Backdrop::Sky;
    Handle<ScrollView> list;
    Draw(Row({Column({ButtonSheet(), TextSheet()}).Gap(16).Grow(), Column({FormSheet()}).Grow(),
              Panel("Elements", {PanelHeader("2,000 rows"), ScrollList("List").Grow().Bind(list)}).Grow()})
             .Across(StackAlign::Stretch)
             .Gap(24)
             .Padding(24)
             .Fill());
    // Rows are added only after `Draw`, because building the element is what fills the `list`
    // handle.
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "Basic wall " + std::to_string(i);
        ListRow(name, {Body(name).Grow(), Icon(i % 3 ? "visibility" : "visibility_off")}).Build(list->Content());
    }
    list->SetOffset(44010);
    user.Get<Button>("Basic wall 1003").SetOn(true);
    // A finger holds one button down, which leaves the mouse free to hover over another in the
    // same picture.
    user.FingerDown(1, user.CenterOf("Pressed"));
    user.TypeInto("Name", "North east wing");
    user.Chord(Key::LeftShift, Key::Home);
    user.Hover("Hovered");
    KeepPicture(user.Capture(), "widgets");
    // The limit covers the whole crowded screen, so neither rows nor controls can cost a call
    // apiece.
    EXPECT_LE(widgets.DrawCalls(), 12);

    user.Click("View");
    const Image open = user.Capture();
    KeepPicture(open, "widgets-drop-down");
    const IVec2 lastOption = user.CenterOf("Options/Right");
    // The last option is sampled to show that the open list is drawn over its surroundings right
    // to its end.
    EXPECT_TRUE(HasColor(open.At(lastOption.x, lastOption.y), GetTheme().controlInactive));
}

} // namespace
} // namespace Quarn
