/*
 * Tests, through pictures and the renderer's counters, that batching draws what separate objects
 * would, merges vertices sparingly and gives its memory back. The fixture lays 40 by 40 objects
 * over a view of the same size, so a cell's object is found in a picture at CentreOf. Changes to
 * the scene take effect with the next capture, and the statistics read after it tell what that
 * picture cost.
 */
#include "engine/render/Primitives.h"
#include "engine/render/RenderScene.h"
#include "support/engine/PixelTest.h"

#include <random>

namespace Quarn {
namespace {

/// A grid of small objects in a space: enough cubes to split their chunks, and spheres, which are instanced.
class Batching : public PixelTest {
protected:
    static constexpr int k_Side = 40;

    // The orthographic size is half the height of the view, so 20 shows 40 units, one for each row
    // of cells.
    Batching() {
        model.MakeSpace();
        camera.orthographic = true;
        camera.orthographicSize = k_Side / 2.0f;
        camera.Owner().SetPosition({0, 0, -50});
        for (int cell = 0; cell < k_Side * k_Side; ++cell)
            visuals.push_back(&AddAt(cell));
    }

    // Centres the grid on the origin: cell 0 lies at (-19.5, -19.5) and cell 41, one column and
    // one row on, at (-18.5, -18.5).
    static Vec3 CentreOf(int cell) { return Vec3(cell % k_Side, cell / k_Side, 0) - Vec3(Vec2(k_Side - 1) / 2.0f, 0); }

    MeshVisual& AddAt(int cell) {
        // Cells 0, 23, 46 and so on are spheres. Even cells are red and odd ones green, so direct
        // neighbours in a row differ, and the scale of 0.8 leaves a gap between them.
        MeshVisual& visual =
            Add(cell % 23 == 0 ? sphere : cube, materials[cell % 2], {.position = CentreOf(cell), .scale = Vec3(0.8f)});
        visual.Owner().SetParent(&model);
        return visual;
    }

    SceneObject& model = scene.Create("Model");
    const MeshPtr cube = Primitives::Cube();
    const MeshPtr sphere = Primitives::Sphere();
    const std::array<MaterialPtr, 2> materials{Flat({1, 0, 0}), Flat({0, 1, 0})};
    // Indexed by cell. The random test stores null here for an object that it has destroyed.
    std::vector<MeshVisual*> visuals;
};

// Compares the picture with the state of the objects after many mixed changes, where a piece left
// behind or given to the wrong object would show as a wrong colour. The fixed seed makes a failure
// repeatable.
TEST_F(Batching, EveryObjectStaysItsOwnThroughRandomChanges) {
    const Layer masked = scene.LayerNamed("Masked");
    camera.layers = ~MaskOf(masked);
    std::mt19937 random(7);
    const auto change = [&](int cell) {
        // An emptied cell is filled again, so that new objects arrive among old ones.
        if (!visuals[cell]) {
            visuals[cell] = &AddAt(cell);
            return;
        }
        SceneObject& object = visuals[cell]->Owner();
        switch (random() % 5) {
        case 0:
            return object.SetActive(!object.IsActiveSelf());
        case 1:
            return object.SetLayer(object.GetLayer() == masked ? k_DefaultLayer : masked);
        case 2:
            // Moves the object 500 units out of view, or back if it is already there. The grid
            // ends at 19.5, so a height of 100 tells the two states apart.
            return object.SetLocalPosition(object.LocalPosition() +
                                           Vec3(0, object.LocalPosition().y > 100 ? -500 : 500, 0));
        case 3:
            return visuals[cell]->SetMaterial(materials[random() % 2]);
        default:
            visuals[cell] = nullptr;
            return object.DestroyNow();
        }
    };

    for (int round = 0; round < 12; ++round) {
        // A cell can be drawn several times in a round, so changes also pile up on one object
        // before the next picture.
        for (int count = 0; count < 600; ++count)
            change(static_cast<int>(random() % visuals.size()));
        const Image picture = Capture();
        for (int cell = 0; cell < std::ssize(visuals); ++cell) {
            const MeshVisual* visual = visuals[cell];
            // The expectation comes from the objects alone. A moved one must leave its old centre
            // black, which is why the pixel is taken at CentreOf and not at its position.
            const bool shows = visual && visual->IsLive() && visual->Owner().GetLayer() != masked &&
                               visual->Owner().LocalPosition().y < 100;
            const Color expected = shows ? visual->GetMaterial()->GetColor("_Color") : k_Black;
            ASSERT_TRUE(HasColor(PixelAt(picture, CentreOf(cell)), expected)) << "round " << round << ", cell " << cell;
        }
    }
}

TEST_F(Batching, OnlyNewOrMovedObjectsHaveTheirVerticesMerged) {
    Capture();
    // At most 79 draw calls for 1600 objects, which shows that merging and instancing happen at
    // all.
    EXPECT_LT(renderer.Statistics().drawCalls, visuals.size() / 20);

    // Hiding, changing the layer, destroying and moving the whole space must all do without
    // merging, so merged vertices have to be independent of the placement of the space.
    visuals[1]->Owner().SetActive(false);
    visuals[2]->Owner().SetLayer(scene.LayerNamed("Other"));
    visuals[3]->Owner().DestroyNow();
    model.SetLocal({{1, 0, 0}, FromEuler({0, 0, 90}), Vec3(0.5f)});
    EXPECT_TRUE(HasColor(PixelAt(visuals[4]->Owner().Position()), {1, 0, 0}));
    EXPECT_EQ(renderer.Statistics().mergedVertices, 0u);

    // Showing cell 1 again is free, while the new scale of cell 4 costs one cube. The exact count
    // would reveal neighbours being merged along with it.
    visuals[1]->Owner().SetActive(true);
    visuals[4]->Owner().SetLocalScale(Vec3(0.5f));
    Capture();
    EXPECT_EQ(renderer.Statistics().mergedVertices, cube->VertexCount());
}

TEST_F(Batching, CullingSavesTrianglesAndChangesNoPixel) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> angle(0, 360);
    // Turns every third object, so that faces point in many directions.
    for (std::size_t cell = 0; cell < visuals.size(); cell += 3)
        visuals[cell]->Owner().SetLocalRotation(FromEuler({angle(random), angle(random), 0}));
    for (const MaterialPtr& material : materials)
        material->SetFloat("_Shading", 1);
    // The negative scale mirrors the space and reverses the winding of its triangles, which
    // culling has to take into account.
    model.SetLocal({Vec3(0), FromEuler({20, 30, 0}), {-1, 1, 1}});

    std::array<std::size_t, 2> triangles{};
    for (int view = 0; view < 10; ++view) {
        camera.orthographic = view == 0;
        // The random angles are drawn once per view, before the two pictures, so both see the same
        // from a distance of 4 to 40 units.
        camera.Owner().SetPosition(FromEuler({angle(random), angle(random), 0}) * Vec3(0, 0, 4 + 4 * view));
        camera.Owner().LookAt({3, 1, 0});
        std::array<Image, 2> pictures;
        for (const bool culls : {false, true}) {
            settings.culling = culls;
            pictures[culls] = Capture();
            triangles[culls] += renderer.Statistics().triangles;
        }
        EXPECT_EQ(CountDifferences(pictures[0], pictures[1]), 0) << "view " << view;
    }
    // Sums over the ten views are compared, since a single view need not save anything.
    EXPECT_LT(triangles[true], triangles[false]);
}

TEST_F(Batching, HiddenObjectsAreMergedAheadSoThatShowingThemMergesNothing) {
    model.SetActive(false);
    Capture();
    EXPECT_EQ(renderer.Statistics().drawCalls, 0u);
    // What frames do a few milliseconds at a time, at once.
    scene.System<RenderScene>().Prepare(std::chrono::seconds(60));

    // The vertices were merged while nothing was visible, so the first picture that shows them has
    // none left to do.
    model.SetActive(true);
    const Image shown = Capture();
    EXPECT_EQ(renderer.Statistics().mergedVertices, 0u);
    EXPECT_TRUE(HasColor(PixelAt(shown, CentreOf(1)), {0, 1, 0}));
}

TEST_F(Batching, FramesLeftUndrawnMergeAheadForTheNextDrawnOne) {
    // Frames that a filling scene leaves undrawn, each with a few milliseconds to spare.
    for (int frame = 0; frame < 100; ++frame)
        renderer.SkipFrame();
    const Image shown = Capture();
    EXPECT_EQ(renderer.Statistics().mergedVertices, 0u);
    // Guards the count of zero above, which a picture without geometry would reach as well.
    EXPECT_GT(renderer.Statistics().triangles, 0u);
    EXPECT_TRUE(HasColor(PixelAt(shown, CentreOf(1)), {0, 1, 0}));
}

TEST_F(Batching, GraphicsMemoryGoesWithTheObjects) {
    model.SetActive(false);
    Capture();
    // Hidden objects already hold their merged geometry.
    const std::size_t hidden = renderer.GraphicsBytes();

    // Every visual, spheres included, gets the cube, and cell 0 then a large mesh, material and
    // texture of its own, so that memory has to grow.
    for (MeshVisual* visual : visuals)
        visual->SetMesh(cube);
    visuals[0]->SetMesh(Primitives::Lathe(std::vector<Vec2>{{1, 0}, {1, 1}}, 5000));
    visuals[0]->SetMaterial(Flat(k_White));
    visuals[0]->GetMaterial()->SetTexture("_MainTex", std::make_shared<Texture>(Image(64, 64)));
    model.SetActive(true);
    Capture();
    EXPECT_GT(renderer.GraphicsBytes(), hidden);

    model.DestroyNow();
    Capture();
    const std::size_t empty = renderer.GraphicsBytes();
    // Less than before, but not zero: something may stay allocated without any objects.
    EXPECT_LT(empty, hidden);
    // Another model, shown and gone, leaves as much behind.
    SceneObject& other = scene.Create("Other");
    for (int cell = 0; cell < 50; ++cell)
        Add(cube, materials[0], {.position = CentreOf(cell)}).Owner().SetParent(&other);
    Capture();
    EXPECT_GT(renderer.GraphicsBytes(), empty);
    other.DestroyNow();
    Capture();
    // Exact equality, since a remainder that grows with each model would be a leak.
    EXPECT_EQ(renderer.GraphicsBytes(), empty);
}

} // namespace
} // namespace Quarn
