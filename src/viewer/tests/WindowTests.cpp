#include "engine/Engine.h"
#include "engine/widgets/controls/ScrollView.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class Window : public testing::Test {
protected:
    void StartWithProjects(int count) {
        for (int i = 0; i < count; ++i)
            session.services.AddProject({.id = fmt::format("p{}", i), .name = fmt::format("Project {}", i)}).Publish();
        session.Start();
    }

    ScrollView& ProjectList() { return session.User().Get<ScrollView>("Table/List"); }

    ViewerSession session;
};

TEST_F(Window, AfterAResizeTheWheelScrollsWhatIsUnderThePointerWithoutAMove) {
    StartWithProjects(30);
    ViewerDriver& user = session.User();
    // Near the top of the list, which stays where it is when the window loses its lower part.
    const Vec2 nearTop = user.CenterOf("Table/List") + Vec2(0, ProjectList().GetWidget().ScreenRect().Size().y * 0.3f);
    user.MoveMouse(nearTop);

    const std::function<void(IVec2)> resizes[] = {
        // As a window system does: SDL tells of the new size.
        [&](IVec2 size) { user.ResizeWindow(size); },
        // As the viewer itself does, which replaces an off-screen window.
        [&](IVec2 size) { session.GetEngine().Resize(size); },
    };
    for (const auto& resize : resizes) {
        ProjectList().SetOffset(0);
        resize({1280, 480});
        session.Step(2);
        user.Wheel(-3);
        session.Step(2);
        EXPECT_GT(ProjectList().Offset(), 0);
        resize({1280, 720});
        session.Step(2);
    }
}

} // namespace
} // namespace Quarn
