/*
 * Writes a small building, streams it through the engine from its folder and checks both the scene
 * and four pictures of it. The provider reads manifests and models straight from disk, the rig
 * builds the instances from them, and the views are placed by the facts that the writer returned.
 * The pictures come last because they need the finished scene.
 */
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "sample_building/SampleBuilding.h"
#include "services/provider/ISyncModelProvider.h"
#include "support/base/LogCapture.h"
#include "support/base/TempFolder.h"
#include "support/engine/Pixels.h"
#include "support/platform/TestPlatform.h"
#include "support/streaming/StreamingRig.h"
#include "syncmodel/storage/PlayerFile.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::IsEmpty;

/// Serves a project folder as it lies, as a downloaded project is served.
class FolderProvider final : public ISyncModelProvider {
public:
    explicit FolderProvider(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    std::vector<SyncManifestPtr> GetSyncManifests(const CancellationToken&) override {
        std::vector<SyncManifestPtr> manifests;
        // These must be the names of the sources that the writer creates, as each one leads to a
        // manifest path.
        for (const char* source : {"architecture", "services"}) {
            manifests.push_back(std::make_shared<SyncManifest>(
                PlayerFile::LoadManifest(PlayerFile::GetManifestPath(m_Folder, source))));
        }
        return manifests;
    }

    SyncModelPtr GetSyncModel(const StreamKey& key, const std::string& hash, const CancellationToken&) override {
        // The key's source picks the folder; its inner key and the hash pick the model in it.
        return PlayerFile::LoadSyncModel(PlayerFile::GetSourceFolder(m_Folder, key.source), key.key, hash);
    }

private:
    std::filesystem::path m_Folder;
};

/// The whole building through the viewer's own streaming and drawing. Set MORVANE_PICTURES to look at it.
TEST(SampleBuildingPicture, TheViewerBuildsAndDrawsEveryInstanceWithItsMaterials) {
    // Declared first, so that it also takes in what is logged while the project is written and the
    // engine starts.
    const LogCapture log;
    const TempFolder folder;
    const SampleBuildingFacts facts = WriteSampleBuilding(folder.Path(), {.instances = 600});
    TestPlatform platform;
    Engine engine(platform, {.size = {960, 540}, .offscreen = true});
    Scene& scene = engine.GetScene();
    scene.System<RenderSettings>().SetQualityIndex(k_DefaultQualityLevel);
    StreamingRig rig(scene, MakeDirectPipelineAsset());
    rig.sun.shadows = LightShadows::Soft;

    rig.Open(std::make_shared<FolderProvider>(folder.Path()));
    // Waits for the count actually written, since the 600 asked for is only approximate. Without a
    // complete building the checks below would mean little, so the test stops here on failure.
    ASSERT_TRUE(rig.RunUntilBuilt(facts.instances));
    rig.Settle();
    EXPECT_TRUE(rig.streamingErrors.empty());
    EXPECT_THAT(log.Lines(Log::Level::Warning), IsEmpty());
    int textured = 0;
    for (const MeshVisual* visual : rig.objectRoot.FindAllInChildren<MeshVisual>(Inactive::Include)) {
        // A solid has one sub-mesh for each finish, so a visual with fewer or more materials has
        // lost the match between them.
        ASSERT_EQ(visual->Materials().size(), visual->GetMesh()->SubMeshCount()) << visual->Owner().Name();
        for (const MaterialPtr& material : visual->Materials())
            textured += material->GetTexture("_MainTex") != nullptr;
    }
    EXPECT_GT(textured, 0);

    const Vec3 centre = facts.bounds.Center();
    // The diagonal of the bounds, so the outside views keep their framing when the building
    // changes size. Their offsets are about 0.89 and 0.92 of it; anything above half is outside
    // the building's box from its centre.
    const float reach = glm::length(facts.bounds.Size());
    // The way's points lie on the floor, so this lifts the eye to standing height and steps back
    // from the first one.
    const Vec3 forecourt = facts.wayUpstairs.front() + Vec3(0, 1.6f, -3);
    const std::tuple<Vec3, Vec3, const char*> views[] = {
        {centre + reach * Vec3(-0.45f, 0.3f, -0.7f), centre, "sample-building"},
        {centre + reach * Vec3(0.5f, 0.55f, 0.55f), centre, "sample-building-terrace"},
        {forecourt, facts.wayUpstairs[1] + Vec3(0, 2, 0), "sample-building-entrance"},
        {facts.corridorEye, facts.corridorEye + k_Right, "sample-building-corridor"},
    };
    for (const auto& [eye, target, name] : views) {
        rig.camera.Owner().SetPosition(eye);
        rig.camera.Owner().LookAt(target);
        rig.Step();
        // Compared with a plain image in the colour of the picture's own corner pixel. A tenth of
        // the pixels must differ from it, which is 51,840 of 960 by 540. A view that fails doesn't
        // keep the others from being checked.
        const Image picture = scene.System<Renderer>().CaptureFrame();
        KeepPicture(picture, name);
        // The ground's blue-grey is the backdrop below the horizon; the building and its site hide it at the centre.
        EXPECT_GT(CountDifferences(picture, Image(picture.Width(), picture.Height(), picture.At(0, 0)), 12),
                  picture.Width() * picture.Height() / 10)
            << name;
    }
}

} // namespace
} // namespace Quarn
