#include "engine/render/Renderer.h"
#include "support/engine/Pixels.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(GraphicsContext, ALostContextIsReplacedAndTheViewerDrawsOnAsBefore) {
    ViewerSession session;
    session.services.AddProject({.id = "yard", .name = "Yard", .host = HostKind::Cloud})
        .PutBox("site", "shed")
        .PutBox("site", "barn", {3, 0, 1})
        .Publish();
    session.Start({.size = {640, 360}});
    session.OpenProject("Yard", 2);
    // Until the streaming badge has gone and the camera has come to rest.
    session.Step(300);
    const Image before = session.User().Capture();
    KeepPicture(before, "BeforeTheContextWasLost");

    session.GetEngine().RenewGraphics();
    session.Step(3);
    const Image after = session.User().Capture();
    KeepPicture(after, "AfterTheContextWasLost");
    EXPECT_LT(CountDifferences(before, after, 4), before.Width() * before.Height() / 1000);

    // The model and the interface are still there to work with.
    session.User().Click("Select");
    session.Step(3);
    EXPECT_GT(CountDifferences(after, session.User().Capture(), 4), 0);
}

} // namespace
} // namespace Quarn
