#include "engine/Engine.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/controls/ScrollView.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

float Lightness(const Pixel& pixel) {
    return (static_cast<float>(pixel.r) + static_cast<float>(pixel.g) + static_cast<float>(pixel.b)) / 765.0f;
}

/// What text shows of itself in a part of a picture: how wide its ink is, and how steep its edges are, as the largest
/// step between neighbouring pixels over the whole range of lightness. Text drawn at a lower resolution and then
/// enlarged has soft edges; text drawn for its pixels keeps at least one near full step.
struct Ink {
    float width = 0;
    float steepness = 0;
};

Ink InkIn(const Image& picture, const Rect& area) {
    const IVec2 from(glm::ceil(area.min));
    const IVec2 to(glm::floor(area.max));
    const float background = Lightness(picture.At(from.x + 1, (from.y + to.y) / 2));
    float lightest = background;
    float steepest = 0;
    int left = to.x;
    int right = from.x;
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x + 1 < to.x; ++x) {
            const float here = Lightness(picture.At(x, y));
            lightest = std::max(lightest, here);
            steepest = std::max(steepest, std::abs(Lightness(picture.At(x + 1, y)) - here));
            if (here > background + 0.1f) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {.width = static_cast<float>(right - left + 1),
            .steepness = steepest / std::max(lightest - background, 0.01f)};
}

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

TEST(WindowScale, KeepsTheLayoutAndDrawsTextForItsPixels) {
    struct Seen {
        std::vector<Rect> places;
        Ink placeholder;
    };
    const auto lookAt = [](float scale) {
        ViewerSession session;
        session.services.AddProject({.id = "p", .name = "Harbour House"}).Publish();
        session.Start({.scale = scale});
        const ViewerDriver& user = session.User();
        EXPECT_EQ(session.GetEngine().GetWindow().PixelSize(), IVec2(glm::round(Vec2(1280, 720) * scale)));
        EXPECT_FLOAT_EQ(user.Find("Search").RootCanvas()->Scale(), scale);
        Seen seen;
        for (const char* path : {"Search", "Sort", "Table/List"}) {
            const Rect place = user.Find(path).ScreenRect();
            seen.places.push_back({place.min / scale, place.max / scale});
        }
        seen.placeholder = InkIn(user.Capture(), user.Find("Search").ScreenRect());
        return seen;
    };
    const Seen unscaled = lookAt(1);
    for (const float scale : {1.5f, 2.0f}) {
        const Seen scaled = lookAt(scale);
        for (std::size_t i = 0; i < unscaled.places.size(); ++i) {
            EXPECT_NEAR(glm::distance(scaled.places[i].min, unscaled.places[i].min), 0, 1) << scale;
            EXPECT_NEAR(glm::distance(scaled.places[i].max, unscaled.places[i].max), 0, 1) << scale;
        }
        EXPECT_NEAR(scaled.placeholder.width / scale, unscaled.placeholder.width, 3) << scale;
        EXPECT_GT(scaled.placeholder.steepness, 0.8f * unscaled.placeholder.steepness) << scale;
    }
}

} // namespace
} // namespace Quarn
