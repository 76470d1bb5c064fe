/*
 * Draws a project of two boxes, pauses drawing for ten steps and resumes it, to check that the
 * renderer neither frees its graphics memory nor draws its shadow maps again.
 */
#include "engine/render/Renderer.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(Drawing, FramesLeftUndrawnKeepTheShadowMapsAndSceneBuffers) {
    ViewerSession session;
    session.services.AddProject({.id = "hut", .name = "Hut", .host = HostKind::Cloud})
        .PutBox("site", "hut")
        .PutBox("site", "porch", {1.5f, 0, 0})
        .Publish();
    session.Start({.size = {640, 360}});
    session.OpenProject("Hut", 2);
    session.Step(120);
    Renderer& renderer = session.GetScene().System<Renderer>();
    session.User().Capture();
    session.User().Capture();
    // The baseline is read after two captures, once the buffers are in use; a size of zero would
    // make the later comparisons meaningless.
    const std::size_t bytes = renderer.GraphicsBytes();
    ASSERT_GT(bytes, 0u);

    session.GetEngine().SetDrawing(false);
    session.Step(10);
    session.GetEngine().SetDrawing(true);
    EXPECT_EQ(renderer.GraphicsBytes(), bytes);
    session.User().Capture();
    // No cascade drawn in this capture means that the kept shadow maps served it.
    EXPECT_EQ(renderer.Statistics().shadowCascadesDrawn, 0u);
    EXPECT_EQ(renderer.GraphicsBytes(), bytes);
}

} // namespace
} // namespace Quarn
