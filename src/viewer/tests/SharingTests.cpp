/*
 * Drives the copying of a share link against a fake clipboard that first refuses and then accepts,
 * and checks that the message shown follows the outcome.
 */
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(Sharing, CopyingTheLinkSaysWhetherTheClipboardTookIt) {
    ViewerSession session;
    session.StartInABoxProject();
    ViewerDriver& user = session.User();
    user.Click("ShareButton");
    ASSERT_TRUE(session.StepUntil([&] { return user.IsShown("CopyLink"); }));
    session.Step(20);

    session.platform.fake->clipboardRefuses = true;
    user.Click("CopyLink");
    session.Step(5);
    EXPECT_TRUE(user.ShowsText("The link could not be copied"));
    EXPECT_FALSE(user.ShowsText("Link copied to clipboard"));

    // The link's button is still there after the refusal, so a second click is enough to try
    // again.
    session.platform.fake->clipboardRefuses = false;
    user.Click("CopyLink");
    session.Step(5);
    EXPECT_TRUE(user.ShowsText("Link copied to clipboard"));
    EXPECT_TRUE(session.platform.fake->clipboard.starts_with("http")) << session.platform.fake->clipboard;
}

} // namespace
} // namespace Quarn
