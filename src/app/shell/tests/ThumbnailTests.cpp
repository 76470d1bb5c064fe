/*
 * Renders a small scene into thumbnail files and reads them back, to check how many are kept,
 * their size, and that near objects hide far ones. The controller gets a fixed camera position
 * from the fixture, so the pictures do not depend on how bounds are framed. A second test covers
 * the cases in which no picture may be made.
 */
#include "app/shell/utilities/ThumbnailController.h"
#include "app/state/records/UIProjectStateData.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "platform/Files.h"
#include "services/projectserver/ProjectServer.h"
#include "support/engine/PixelTest.h"

#include <gtest/gtest.h>

#include <thread>

namespace Quarn {
namespace {

namespace fs = std::filesystem;

class Thumbnails : public PixelTest {
protected:
    Thumbnails() {
        // A near red box in front of a larger blue one, both on the camera's line of sight.
        Add(Primitives::Cube(), Flat(Color{1, 0, 0, 1}), {.position = {0, 0, 0}});
        // Added after the red box, so if depth were ignored, the blue one could be drawn over it.
        Add(Primitives::Cube(), Flat(Color{0, 0, 1, 1}), {.position = {0, 0, 4}, .scale = Vec3(3)});
    }

    static UIProjectStateData Opened(const std::string& id) {
        QuarnProject project{.ProjectId = id, .Name = id};
        project.Host.ServerId = "server-1";
        project.Host.ServerName = "Cloud";
        UIProjectStateData state;
        state.activeProject = std::make_shared<RuntimeProject>(project);
        // Encloses both boxes: the red one starts at z -0.5, and the blue one, 3 wide around z 4,
        // ends at 5.5.
        state.rootBounds = {Vec3(-1.5f, -1.5f, -0.5f), Vec3(1.5f, 1.5f, 5.5f)};
        return state;
    }

    ProjectServer server{platform};
    ThumbnailController& thumbnails =
        scene.Create("Thumbnails").Add<ThumbnailController>(server, camera, [](const Bounds&) {
            return CameraTransformInfo{.position = {0, 0, -5}};
        });
};

TEST_F(Thumbnails, KeepTheTenNewestAndDrawWithDepth) {
    const UIProjectStateData project = Opened("tower");
    // One capture more than is kept, so the oldest file has to be removed.
    for (int capture = 0; capture < 11; ++capture) {
        ASSERT_TRUE(thumbnails.CaptureActiveProjectThumbnail(project));
        // Files are told apart by their times.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const fs::path folder = *thumbnails.ThumbnailFolder(*project.activeProject);
    std::vector<fs::path> pictures;
    // Every entry is counted, so any other file left in the folder would fail the test too.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 10u);
    const std::optional<Image> picture = DecodeImage(*ReadFile(pictures.front()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), ThumbnailController::k_ThumbnailDimension);
    EXPECT_EQ(picture->Height(), ThumbnailController::k_ThumbnailDimension);
    // Strong red with little blue shows that the near box covers the far one here.
    const Pixel centre = picture->At(72, 72);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 50);

    const std::shared_ptr<Texture> loaded = thumbnails.LoadThumbnailForProject(*project.activeProject);
    ASSERT_TRUE(loaded);
}

TEST_F(Thumbnails, NoPictureOfNoProjectOrOfAnUnsafeName) {
    EXPECT_FALSE(thumbnails.CaptureActiveProjectThumbnail(UIProjectStateData{}));
    // As folder names, these would mean the parent folder itself or a place outside it, so both
    // calls must refuse them.
    for (const char* id : {"", "..", "../escape"}) {
        const UIProjectStateData project = Opened(id);
        EXPECT_FALSE(thumbnails.ThumbnailFolder(*project.activeProject)) << id;
        EXPECT_FALSE(thumbnails.CaptureActiveProjectThumbnail(project)) << id;
    }
}

} // namespace
} // namespace Quarn
