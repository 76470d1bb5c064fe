/*
 * Opens a project with one tree in it, selects the tree by a click on its crown, and measures what
 * that changes on the screen. The fixture builds, publishes and opens the model, so the test
 * starts from a shown tree. The test captures the window before and after the click and counts
 * changed pixels in two small rectangles, placed by projecting the tree's own bounds through the
 * main camera. One lies at the crown and the other at the trunk, so an outline round only one of
 * the two parts fails.
 */
#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "support/engine/Pixels.h"
#include "support/viewer/ViewerSession.h"
#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// A tree as authoring tools export one: a single object whose trunk and crown are sub-meshes of two materials.
const Bounds k_Trunk{{-0.2f, 0, -0.2f}, {0.2f, 2, 0.2f}};
const Bounds k_Crown{{-1.5f, 2, -1.5f}, {1.5f, 5, 1.5f}};

class SelectionOutline : public testing::Test {
protected:
    SelectionOutline() {
        TestProject& project = session.services.AddProject({.id = "park", .name = "Park", .host = HostKind::Cloud});
        SyncMesh mesh("tree", "Tree");
        AddBoxFaces(mesh, k_Trunk);
        AddBoxFaces(mesh, k_Crown);
        SyncMaterial bark("bark", "Bark");
        bark.AlbedoColor = {0.4f, 0.25f, 0.1f, 1};
        SyncMaterial leaves("leaves", "Leaves");
        leaves.AlbedoColor = {0.2f, 0.6f, 0.2f, 1};
        SyncObject tree("tree", "Tree");
        tree.MeshId = "tree";
        // In the order in which the boxes were added to the mesh: trunk first, then crown.
        tree.MaterialIds = {"bark", "leaves"};
        SyncObjectInstance instance("oak", "Oak");
        instance.ObjectId = "tree";
        project.Put("site", mesh);
        project.Put("site", bark);
        project.Put("site", leaves);
        project.Put("site", tree);
        // Flattening the crown's minimum to y = 0 gives bounds from (-1.5, 0, -1.5) to (1.5, 5,
        // 1.5), which hold the narrower trunk too.
        project.Put("site", instance, {k_Crown.min * Vec3(1, 0, 1), k_Crown.max});
        project.Publish();
        session.Start();
        session.OpenProject("Park");
        session.Step(30);
    }

    Vec2 OnScreen(const Vec3& point) { return Vec2(Camera::Main(session.GetScene())->WorldToScreen(point)); }

    /// How many pixels differ clearly between two pictures within a rectangle of the screen.
    static int ChangesIn(const Image& before, const Image& after, Vec2 from, Vec2 to) {
        int changes = 0;
        // Clipped to the picture, with the far edge left out. Both pictures must have the same
        // size, as only the first one's is asked.
        for (int y = std::max(0, static_cast<int>(from.y)); y < std::min(before.Height(), static_cast<int>(to.y));
             ++y) {
            for (int x = std::max(0, static_cast<int>(from.x)); x < std::min(before.Width(), static_cast<int>(to.x));
                 ++x)
                changes += std::abs(Brightness(before.At(x, y)) - Brightness(after.At(x, y))) > 24 ? 1 : 0;
        }
        return changes;
    }

    ViewerSession session;
};

TEST_F(SelectionOutline, GoesRoundTheWholeOfASelectedObject) {
    session.User().Click("Select");
    session.Step(5);
    // Captured with the tool already on, so that the tool's own change is in both pictures.
    const Image before = session.User().Capture();
    KeepPicture(before, "TreeBeforeSelection");
    session.User().Click(OnScreen({0, 3.5f, k_Crown.min.z}));
    ASSERT_TRUE(session.StepUntil(
        [&] { return session.Store().projectStateData().objectSelectionInfo.CurrentSelectedObject() != nullptr; }));
    session.Step(5);
    const Image after = session.User().Capture();
    KeepPicture(after, "TreeSelected");

    // Along the crown's lower edge, away from the trunk, and beside the trunk below the crown.
    const Vec2 trunk = OnScreen(k_Trunk.Center());
    const float crownEdge = OnScreen({0, k_Crown.min.y, k_Crown.min.z}).y;
    const Vec2 crownLeft = OnScreen(k_Crown.min);
    EXPECT_GT(ChangesIn(before, after, {crownLeft.x + 20, crownEdge - 8}, {trunk.x - 60, crownEdge + 8}), 50);
    EXPECT_GT(ChangesIn(before, after, {trunk.x - 60, crownEdge - 60}, {trunk.x + 60, crownEdge - 20}), 50);
}

} // namespace
} // namespace Quarn
