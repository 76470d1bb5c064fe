/*
 * Checks casts, the walker and moving bodies by building small scenes of blocks and comparing the
 * results with positions worked out by hand. Casts see the colliders as they stand, so those tests
 * query at once, while triggers and bodies are updated only when the scene is stepped. The walker
 * is moved directly by the test instead. Blocks share one cube mesh, which lets the later tests
 * tell from the count of held triangles which search trees exist.
 */
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "support/base/Near.h"

namespace Quarn {
namespace {

class PhysicsTest : public testing::Test {
protected:
    // Stretches the cube, which reaches from -0.5 to 0.5 on each axis, over the bounds by using
    // their size as the scale. A rotation turns the block about its centre, so it then no longer
    // fills the given bounds.
    SceneObject& AddBlock(const Bounds& bounds, const Quat& rotation = k_NoRotation) {
        SceneObject& block = m_Scene.Create("block");
        block.SetLocal({bounds.Center(), rotation, bounds.Size()});
        block.Add<Collider>(MeshShape{m_Cube});
        return block;
    }

    /// A walker whose origin is at its feet, on a wide floor.
    CapsuleMover& AddWalker() {
        AddBlock({{-50, -1, -50}, {50, 0, 50}});
        return m_Scene.Create("walker").Add<CapsuleMover>(CapsuleShape{{0, 0.9f, 0}, 0.3f, 1.8f});
    }

    // Moves the walker without stepping the scene, so triggers do not notice until the test calls
    // Step. The steady downward speed of 10 presses the walker onto the ground and lets it come
    // down again after a climb.
    static Vec3 Walk(CapsuleMover& walker, const Vec3& velocity, float seconds) {
        for (int step = 0; step < RoundToInt(seconds / FrameTime::k_FixedStep); ++step)
            walker.Move((velocity - 10.0f * k_Up) * FrameTime::k_FixedStep);
        return walker.Owner().Position();
    }

    Scene m_Scene;
    // Taken from m_Scene, so it must be declared after it.
    Physics& m_Physics = m_Scene.System<Physics>();
    MeshPtr m_Cube = Primitives::Cube();
};

// The ray runs along +z from the origin and should meet the near block at 3, the ball at 6 - 0.5 =
// 5.5 and the far block at 8.
TEST_F(PhysicsTest, RaysMeetFrontFacesOnceEachNearestFirstAndHonourLayersAndActivity) {
    SceneObject& far = AddBlock({{-1, -1, 8}, {1, 1, 9}});
    SceneObject& near = AddBlock({{-1, -1, 3}, {1, 1, 4}});
    AddBlock({{-1, -1, -1}, {1, 1, 1}}); // seen from inside, it has only back faces
    SceneObject& ball = m_Scene.Create("ball");
    ball.Add<Collider>(SphereShape{{0, 0, 6}, 0.5f});

    const auto hits = m_Physics.CastRayAll({});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object, &near);
    EXPECT_TRUE(Near(hits[0].normal, -k_Forward));
    EXPECT_TRUE(Near(hits[1].point, {0, 0, 5.5f}));
    EXPECT_EQ(hits[2].object, &far);
    // Three indices make a triangle, so 3 * triangleIndex is where its corners start. All three
    // must lie on the cube's own z = -0.5 side, the one that faces the ray.
    for (int corner = 0; corner < 3; ++corner)
        EXPECT_EQ(m_Cube->Positions()[m_Cube->Indices(0)[3 * hits[0].triangleIndex + corner]].z, -0.5f);

    // The nearest face is at 3, just out of reach of 2.9.
    EXPECT_FALSE(m_Physics.CastRay({}, {.maxDistance = 2.9f}));
    // With one block inactive and the ball on another layer, only the far block is left to meet;
    // once its collider is destroyed, nothing is.
    near.SetActive(false);
    ball.SetLayer(3);
    EXPECT_EQ(m_Physics.CastRay({}, {.layers = MaskOf(k_DefaultLayer)})->object, &far);
    far.Get<Collider>().DestroyNow();
    EXPECT_FALSE(m_Physics.CastRay({}, {.layers = MaskOf(k_DefaultLayer)}));
}

TEST_F(PhysicsTest, RaysAreRightUnderRotationMirroringAndTinyScales) {
    for (const float scale : {1.0f, 1.0f / 5000}) {
        SceneObject& model = m_Scene.Create("model");
        model.MakeSpace();
        SceneObject& wall = model.CreateChild("wall");
        // The quarter turn lays the depth of 4 along x and the mirrored width of 3 along z, so the
        // wall covers x from 8 to 12 and z from 3.5 to 6.5. The rays at 11.9 and 12.1 therefore
        // pass just inside and just outside its edge.
        wall.SetLocal({{10, 0, 5}, FromEuler({0, 90, 0}), {-3, 1, 4}});
        wall.Add<Collider>(MeshShape{m_Cube});
        model.SetLocalScale(Vec3(scale));

        // The start is pulled back by a whole unit that is not scaled, so the ray begins in front
        // of the wall at either scale.
        const auto hit = m_Physics.CastRay({Vec3(11.9f, 0.2f, 0) * scale - k_Forward, k_Forward});
        ASSERT_TRUE(hit) << scale;
        EXPECT_TRUE(Near(hit->point / scale, {11.9f, 0.2f, 3.5f}, 0.005f));
        EXPECT_TRUE(Near(hit->normal, -k_Forward));
        EXPECT_FALSE(m_Physics.CastRay({Vec3(12.1f, 0, 0) * scale - k_Forward, k_Forward}));
        // Otherwise this model would still stand in the way of the next scale's rays.
        model.DestroyNow();
    }
}

TEST_F(PhysicsTest, RaysMeetBoxesOnTheirFacesHoweverThinAndSlanted) {
    // A floor slab as thin as a detected plane, met from above at a slant, and from the side.
    SceneObject& slab = m_Scene.Create("slab");
    // The top lies at -1.401 + 0.001 = -1.4, and the slab covers x from -4 to 1 and z from -10 to
    // 2.
    slab.SetLocal({{-1.5f, -1.401f, -4}, k_NoRotation, {5, 0.002f, 12}});
    slab.Add<Collider>(BoxShape{});
    const Vec3 eye{-1, 0.1f, -2};
    // From the eye to the target is (0, -1.5, 2), which has length 2.5.
    const auto down = m_Physics.CastRay({eye, Normalized(Vec3(-1, -1.4f, 0) - eye)});
    ASSERT_TRUE(down);
    EXPECT_TRUE(Near(down->point, {-1, -1.4f, 0}, 1e-4f));
    EXPECT_TRUE(Near(down->normal, k_Up));
    EXPECT_NEAR(down->distance, 2.5f, 1e-4f);
    const auto side = m_Physics.CastRay({{-1.5f, -1.401f, -20}, k_Forward});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 10, 1e-4f);
    EXPECT_TRUE(Near(side->normal, -k_Forward));
    // This ray comes down to the height of the slab at x = 5, well past its edge at x = 1.
    EXPECT_FALSE(m_Physics.CastRay({eye, Normalized(Vec3(5, -1.4f, 0) - eye)})) << "beside the slab";
    EXPECT_FALSE(m_Physics.CastRay({{-1.5f, -1.401f, -4}, k_Up})) << "from inside";
}

TEST_F(PhysicsTest, ARefilledMeshIsMetInItsNewShape) {
    m_Scene.Create("block").Add<Collider>(MeshShape{m_Cube});
    const Ray ray{{0, 0, -5}, k_Forward};
    // This cast comes before the refill on purpose, so that the later ones would fail if they used
    // triangles kept from the old shape.
    EXPECT_NEAR(m_Physics.CastRay(ray)->distance, 4.5f, 1e-4f);
    m_Cube->SetPositions({{-9, -9, 2}, {0, 9, 2}, {9, -9, 2}});
    m_Cube->SetIndices(0, {0, 1, 2});
    // From z = -5 to the new triangle at z = 2 is 7; a sphere of radius 0.5 touches it half a unit
    // earlier.
    EXPECT_NEAR(m_Physics.CastRay(ray)->distance, 7, 1e-4f);
    EXPECT_NEAR(m_Physics.CastSphere(ray, 0.5f, {})->distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsTest, TheWalkerSlidesAlongAWallAndStopsInACorner) {
    CapsuleMover& walker = AddWalker();
    AddBlock({{-10, 0, 2}, {10, 3, 2.2f}});
    AddBlock({{5, 0, -10}, {5.2f, 3, 10}});
    // The wall's face at z = 2 holds the capsule's centre one radius away, at 1.7, while the
    // motion along x goes on undisturbed for 3 units.
    EXPECT_TRUE(Near(Walk(walker, {1, 0, 1}, 3), {3, 0, 1.7f}, 0.02f));
    // Four units a second would carry the walker far beyond both walls, so it has to end one
    // radius from each: 5 - 0.3 = 4.7 and 2 - 0.3 = 1.7.
    EXPECT_TRUE(Near(Walk(walker, {4, 0, 4}, 3), {4.7f, 0, 1.7f}, 0.02f));
    EXPECT_TRUE(walker.IsGrounded());
}

TEST_F(PhysicsTest, TheWalkerClimbsStairsAndGentleSlopesButNoLedgeOrSteepSlope) {
    CapsuleMover& walker = AddWalker();
    // Ten steps, each 0.19 higher and starting 0.27 further on than the last; the top one is at
    // 1.9. All run on to z = 20, so the walker's 6 units end on the top step.
    for (float step = 0; step < 10; ++step)
        AddBlock({{-1, 0, 1 + step * 0.27f}, {1, (step + 1) * 0.19f, 20}});
    // The obstacles stand side by side, and the x given to walkFrom chooses which one the walker
    // meets.
    AddBlock({{4, 0, 1}, {6, 0.45f, 20}});
    AddBlock(Bounds::Around({10, 0, 2}, {2, 0.01f, 20}), FromEuler({-30, 0, 0}));
    AddBlock(Bounds::Around({15, 0, 2}, {2, 0.01f, 20}), FromEuler({-60, 0, 0}));

    const auto walkFrom = [&](float x) {
        walker.Owner().SetPosition({x, 0, 0});
        return Walk(walker, {0, 0, 1.5f}, 4);
    };
    EXPECT_NEAR(walkFrom(0).y, 1.9f, 0.02f);
    EXPECT_NEAR(Walk(walker, {0, 0, -1.5f}, 5).y, 0, 0.02f);
    // The ledge of 0.45 is too high to climb, so the walker stops one radius before its face at z
    // = 1.
    EXPECT_TRUE(Near(walkFrom(5), {5, 0, 0.7f}, 0.02f));
    // The board crosses the floor at z = 2, so at 30 degrees it is about 2.3 high at z = 6. The
    // bound of 1.5 leaves room for a slower climb.
    EXPECT_GT(walkFrom(10).y, 1.5f);
    EXPECT_LT(walkFrom(15).y, 0.05f);
}

TEST_F(PhysicsTest, TriggersReportAWalkerComingAndGoing) {
    CapsuleMover& walker = AddWalker();
    // The zone covers z from 2 to 4. With its radius of 0.3 the walker is outside at z = 1,
    // touches the zone at 2, 3 and 4, and is clear again at 5, so each event is due exactly once.
    auto& zone = m_Scene.Create("zone").Add<Collider>(BoxShape{{0, 1, 3}, {2, 2, 2}});
    zone.isTrigger = true;
    std::vector<int> inside;
    const auto entered = zone.triggerEntered.Subscribe([&] { inside.push_back(1); });
    const auto exited = zone.triggerExited.Subscribe([&] { inside.push_back(0); });
    for (int metre = 0; metre < 6; ++metre) {
        Walk(walker, k_Forward, 1);
        m_Scene.Step(FrameTime::k_FixedStep);
    }
    EXPECT_EQ(inside, (std::vector{1, 0}));
}

TEST_F(PhysicsTest, ABodyFallsRestsAndTakesAnImpulse) {
    AddBlock({{-50, -1, -50}, {50, 0, 50}});
    SceneObject& crate = m_Scene.Create("crate");
    crate.SetPosition({0, 2, 0});
    crate.Add<Collider>(SphereShape{});
    auto& body = crate.Add<PhysicsBody>();
    body.mass = 2;
    // Long enough for the fall from 2 to end with the sphere lying still on the floor, its centre
    // one radius up.
    for (int step = 0; step < 150; ++step)
        m_Scene.Step(FrameTime::k_FixedStep);
    EXPECT_TRUE(Near(crate.Position(), {0, 0.5f, 0}, 0.05f));

    body.AddImpulse({0, 8, 0});
    m_Scene.Step(FrameTime::k_FixedStep);
    // An impulse of 8 on a mass of 2 adds 4 to the speed, and gravity takes about 0.2 off in the
    // one step.
    EXPECT_NEAR(body.velocity.y, 3.8f, 0.1f);
}

TEST_F(PhysicsTest, ATriangleTreeLastsAsLongAsTheCollidersOfItsMesh) {
    SceneObject& near = AddBlock({{-1, -1, 3}, {1, 1, 4}});
    SceneObject& far = AddBlock({{-1, -1, 8}, {1, 1, 9}});
    // Adding colliders builds no tree; the first cast does. The two blocks share a mesh, so its
    // triangles are counted once.
    EXPECT_EQ(m_Physics.HeldTriangles(), 0u);
    ASSERT_EQ(m_Physics.CastRayAll({}).size(), 2u);
    EXPECT_EQ(m_Physics.HeldTriangles(), m_Cube->TriangleCount());

    near.Get<Collider>().DestroyNow();
    EXPECT_EQ(m_Physics.HeldTriangles(), m_Cube->TriangleCount());
    // Changing the shape gives up the mesh just as destroying the collider does, and this was its
    // last user.
    far.Get<Collider>().SetShape(BoxShape{});
    EXPECT_EQ(m_Physics.HeldTriangles(), 0u);
}

TEST_F(PhysicsTest, BodiesMeetOnlyTheCollidersWithinTheirReach) {
    AddBlock({{-5, -1, -5}, {5, 0, 5}});
    for (int block = 0; block < 20; ++block) {
        SceneObject& faraway = m_Scene.Create("faraway");
        faraway.SetPosition({100.0f + 3.0f * static_cast<float>(block), 0, 100});
        // Asks for a cube each time instead of sharing m_Cube, since a tree for another mesh would
        // show in the count of held triangles.
        faraway.Add<Collider>(MeshShape{Primitives::Cube()});
    }
    SceneObject& crate = m_Scene.Create("crate");
    crate.SetPosition({0, 2, 0});
    crate.Add<Collider>(SphereShape{});
    crate.Add<PhysicsBody>().mass = 2;
    for (int step = 0; step < 150; ++step)
        m_Scene.Step(FrameTime::k_FixedStep);
    EXPECT_TRUE(Near(crate.Position(), {0, 0.5f, 0}, 0.05f));
    // Only the floor under the crate may have needed a tree.
    EXPECT_EQ(m_Physics.HeldTriangles(), m_Cube->TriangleCount());
}

} // namespace
} // namespace Quarn
