#include "bench/ViewerRuns.h"

#include "bench/Figure.h"
#include "bench/GlTime.h"
#include "bench/PreMergedFloor.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "platform/Files.h"
#include "platform/desktop/SystemMemory.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/ProjectServerClient.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "services/sync/IPlayerClient.h"
#include "services/sync/Player.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/nodes/metadata/MetadataFilterNode.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "streaming/picking/SpatialSelector.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "support/platform/TestPlatform.h"
#include "support/streaming/StreamingRig.h"
#include "syncmodel/account/QuarnUser.h"
#include "syncmodel/remote/LocaleUtils.h"
#include "syncmodel/storage/PlayerFile.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <random>
#include <thread>

namespace Quarn {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float k_FrameTime = 1.0f / 60;
/// Half an orbit, 7.5 degrees a frame.
constexpr int k_OrbitFrames = 24;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Required(const fs::path& file) {
    if (auto text = ReadFile(file))
        return *text;
    throw std::runtime_error("Cannot read " + file.string());
}

/// A field of /proc/self/status, in megabytes.
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

/// Times a call by the clock, less what it spent in GL calls.
template <typename Call>
double LogicMs(Call call) {
    const double glBefore = GlSeconds();
    const auto start = Clock::now();
    call();
    return Since(start) - (GlSeconds() - glBefore) * 1000;
}

struct Services {
    explicit Services(const fs::path& session)
        : address(Required(session / "cloud-address")),
          user{.AccessToken = Required(session / "tokens" / "ada"),
               .DisplayName = "ada",
               .UserId = "ada",
               .LogoutUrl = {}} {}

    QuarnProject Find(const Platform& platform, const std::string& id) const {
        const ProjectServerClient client(address, ProjectServer::k_AppId, "", platform.device.machineName);
        const PlayerStorage nothingStored(platform.folders.persistentData / "listing", true, false);
        for (const QuarnProject& project : client.ListProjects(user, nothingStored).Projects)
            if (project.ProjectId == id)
                return project;
        throw std::runtime_error("No project " + id);
    }

    std::string address;
    QuarnUser user;
};

void Prepare(TestPlatform& platform, const ViewerRun& run, const Services& services) {
    LocaleUtils(platform).SaveEnvironmentInfo(
        {.cloudEnvironment = CloudEnvironment::Other, .customUrl = services.address});
    platform.settings = platform.settings.OverriddenBy(run.session / "deployment.json");
    if (!run.data.empty()) {
        fs::create_directories(run.data);
        platform.folders.persistentData = run.data;
    }
}

/// The viewer's streaming, as it runs in the viewer: the shipped graph, the real services, the real renderer.
class Viewer {
public:
    Viewer(TestPlatform& platform, const ViewerRun& run)
        : engine(platform, {.size = {1280, 720}, .offscreen = true}),
          rig(engine.GetScene(), LoadViewerPipelineAsset(), run.installedMemory > 0 ? &platform : nullptr),
          server(platform),
          factory(server),
          host(engine.GetScene().Create("Host").Add<ViewerMorvanePipeline>(
              &rig.pipeline, server, factory, [](const std::string& title, const std::string& text) {
                  throw std::runtime_error(fmt::format("pop-up: {}: {}", title, text));
              })) {
        engine.GetScene().System<RenderSettings>().SetQualityIndex(0);
        listeners += host.TryGetNode<BoundingBoxControllerNode>()->settings.onGlobalBoundsCalculated.Subscribe(
            [this](const Bounds& calculated) { bounds = calculated; });
        listeners += host.TryGetNode<StreamIndicatorNode>()->settings.sceneObjectStreamEvent.Subscribe(
            [this](int built, int listed) {
                progress = {built, listed};
            });
    }

    /// Opens the project and runs frames until every instance is built, or until nothing changes for a while.
    /// Returns the time that took; `stalls` receives each frame's time outside GL after the manifests' frame.
    double Open(const RuntimeProjectPtr& project, std::vector<double>* stalls) {
        bounds.reset();
        progress = {};
        const auto start = Clock::now();
        host.OpenProject(project);
        int stillFrames = 0;
        for (int frame = 0; frame < 20'000 && stillFrames < 600; ++frame) {
            const IVec2 before = progress;
            const bool hadBounds = bounds.has_value();
            const double logic = LogicMs([&] { engine.RunFrame(k_FrameTime); });
            if (stalls && hadBounds)
                stalls->push_back(logic);
            if (progress.y > 0 && progress.x == progress.y && !rig.pipeline.IsRefreshing())
                return Since(start);
            stillFrames = progress == before ? stillFrames + 1 : 0;
        }
        return Since(start);
    }

    void Close() {
        host.CloseProject();
        engine.RunFrame(k_FrameTime);
    }

    Engine engine;
    StreamingRig rig;
    ProjectServer server;
    MorvanePipelineFactory factory;
    ViewerMorvanePipeline& host;
    std::optional<Bounds> bounds;
    IVec2 progress{0};
    Subscriptions listeners;
};

double TimeFrame(Engine& engine, double* logic = nullptr) {
    const double glBefore = GlSeconds();
    const auto start = Clock::now();
    engine.RunFrame(k_FrameTime);
    glFinish();
    const double total = Since(start);
    if (logic)
        *logic = total - (GlSeconds() - glBefore) * 1000;
    return total;
}

/// Camera poses from which the whole of the bounds is in view, 7.5 degrees apart, as a brisk drag moves the camera
/// from one frame to the next.
std::vector<std::pair<Vec3, Quat>> Orbit(const Camera& camera, const Bounds& bounds) {
    std::vector<std::pair<Vec3, Quat>> poses;
    const float radius = glm::length(bounds.HalfSize());
    const float halfAngle = camera.fieldOfView * k_DegreesToRadians / 2;
    const float distance = radius / std::sin(halfAngle);
    for (int step = 0; step < k_OrbitFrames; ++step) {
        const Quat rotation = FromEuler({30, 7.5f * static_cast<float>(step), 0});
        poses.emplace_back(bounds.Center() - rotation * k_Forward * distance, rotation);
    }
    return poses;
}

/// Our frames over the floor's along the poses; also our frames' time outside GL. The two take turns, a pass each, so
/// that a busy machine slows both alike, and so that the floor's frames, which hide the model from the camera, do
/// not disturb what streaming shows in ours.
std::pair<double, double> CompareWithFloor(Viewer& viewer, PreMergedFloor& floor,
                                           const std::vector<std::pair<Vec3, Quat>>& poses) {
    Camera& camera = viewer.rig.camera;
    std::vector<double> ratios;
    std::vector<double> logic;
    {
        camera.Owner().SetPose(poses.front().first, poses.front().second);
        for (int frame = 0; frame < 120; ++frame)
            viewer.engine.RunFrame(k_FrameTime);
        std::vector<double> ours;
        for (const auto& [position, rotation] : poses) {
            camera.Owner().SetPose(position, rotation);
            double frameLogic = 0;
            ours.push_back(TimeFrame(viewer.engine, &frameLogic));
            logic.push_back(frameLogic);
        }
        const Subscription shown = floor.Show();
        camera.layers = 0;
        camera.backdrop = Backdrop::Color;
        for (std::size_t pose = 0; pose < poses.size(); ++pose) {
            camera.Owner().SetPose(poses[pose].first, poses[pose].second);
            ratios.push_back(ours[pose] / TimeFrame(viewer.engine));
        }
        camera.layers = k_AllLayers;
        camera.backdrop = Backdrop::Sky;
    }
    return {Median(ratios), Median(logic)};
}

void MeasureFrames(Viewer& viewer, const ViewerRun& run, nlohmann::json& result) {
    Camera& camera = viewer.rig.camera;
    const Bounds bounds = viewer.bounds.value_or(Bounds{});
    camera.nearClip = 0.1f;
    camera.farClip = glm::length(bounds.HalfSize()) * 6;
    PreMergedFloor floor(viewer.engine.GetScene(), viewer.rig.objectRoot);
    result["floor_triangles"] = floor.TriangleCount();

    const auto [ratio, logic] = CompareWithFloor(viewer, floor, Orbit(camera, bounds));
    result["frame_vs_floor"] = ratio;
    result["frame_logic_ms"] = logic;

    if (run.corridorEye.size() == 3) {
        const Vec3 eye(run.corridorEye[0], run.corridorEye[1], run.corridorEye[2]);
        std::vector<std::pair<Vec3, Quat>> poses;
        // Walking along the corridor, which runs along +X, looking about.
        for (int step = 0; step < 24; ++step)
            poses.emplace_back(eye + Vec3(0.1f * static_cast<float>(step), 0, 0),
                               FromEuler({0, 90.0f + 20.0f * std::sin(static_cast<float>(step) / 4), 0}));
        result["interior_frame_vs_floor"] = CompareWithFloor(viewer, floor, poses).first;
    }

    // Taps at random places of the screen, from the first pose of the orbit.
    const auto pose = Orbit(camera, bounds).front();
    camera.Owner().SetPose(pose.first, pose.second);
    for (int frame = 0; frame < 240; ++frame)
        viewer.engine.RunFrame(k_FrameTime);
    SpatialSelector selector;
    selector.SpatialPicker = viewer.host.TryGetNode<SpatialFilterNode>()->SpatialPicker();
    selector.WorldRoot = viewer.rig.modelRoot;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.2f, 0.8f);
    std::vector<double> picks;
    std::vector<PickResult> hits;
    int hitCount = 0;
    for (int tap = 0; tap < 60; ++tap) {
        const Ray ray = camera.ViewportRay({unit(random), unit(random)});
        picks.push_back(LogicMs([&] { selector.Pick(ray, hits); }));
        hitCount += hits.empty() ? 0 : 1;
    }
    std::ranges::sort(picks);
    result["pick_ms"] = picks[picks.size() * 95 / 100];
    result["pick_hits"] = hitCount;

    // Hiding the largest category of about 10,000 objects, with the next frame.
    MetadataFilter& filter = *viewer.host.TryGetNode<MetadataFilterNode>()->processor;
    std::string category;
    for (const std::string& key : filter.GetFilterKeys("Category"))
        if (key == "Furniture" || category.empty())
            category = key;
    std::vector<double> filters;
    for (int round = 0; round < 3; ++round) {
        filters.push_back(LogicMs([&] {
            filter.SetVisibility("Category", category, false);
            viewer.engine.RunFrame(k_FrameTime);
        }));
        filter.SetVisibility("Category", category, true);
        for (int frame = 0; frame < 5; ++frame)
            viewer.engine.RunFrame(k_FrameTime);
    }
    result["filter_ms"] = Median(filters);
    result["filter_category"] = category;
}

nlohmann::json RunOpen(const ViewerRun& run) {
    TestPlatform platform;
    const Services services(run.session);
    Prepare(platform, run, services);
    if (run.installedMemory > 0) {
        auto memory = std::make_shared<SystemMemory>();
        platform.memory = memory;
    }
    const auto project = std::make_shared<RuntimeProject>(services.Find(platform, run.projectId));
    Viewer viewer(platform, run);
    StartTimingGl();
    if (run.installedMemory > 0)
        viewer.rig.bootstrapper.Hook().systems.memoryCleaner.SetMaxMemory(std::int64_t{run.installedMemory} << 20);
    viewer.host.SetUser(services.user);

    nlohmann::json result;
    std::vector<double> stalls;
    std::vector<double> residents;
    std::vector<double> trimmed;
    for (int open = 0; open < run.opens; ++open) {
        stalls.clear();
        const double time = viewer.Open(project, &stalls);
        if (open == 0) {
            result["open_ms"] = time;
            result["built"] = viewer.progress.x;
            result["listed"] = viewer.progress.y;
            // The first frames after the manifests' frame include the first uploads; all count.
            result["worst_stall_ms"] = stalls.empty() ? 0.0 : *std::ranges::max_element(stalls);
            result["stall_frames"] = stalls.size();
            if (!stalls.empty())
                result["worst_stall_frame"] = std::ranges::max_element(stalls) - stalls.begin();
            // The floor that the frames are measured against is not the viewer's.
            result["peak_rss_mb"] = StatusMegabytes("VmHWM:");
            if (run.isMeasuringFrames)
                MeasureFrames(viewer, run, result);
        }
        viewer.Close();
        residents.push_back(StatusMegabytes("VmRSS:"));
        // By hand only: tells memory that the allocator keeps for reuse from memory that is still held.
        if (run.kind == "open-trimmed") {
            malloc_trim(0);
            trimmed.push_back(StatusMegabytes("VmRSS:"));
        }
    }
    result["resident_mb"] = residents;
    if (!trimmed.empty())
        result["trimmed_resident_mb"] = trimmed;
    return result;
}

/// Reads and parses every file of a cached project on one thread.
nlohmann::json RunReadFloor(const ViewerRun& run) {
    const auto start = Clock::now();
    std::size_t items = 0;
    for (const fs::directory_entry& projectFolder : fs::recursive_directory_iterator(run.data)) {
        if (projectFolder.path().extension() != PlayerFile::k_ManifestExtension)
            continue;
        const SyncManifest manifest = PlayerFile::LoadManifest(projectFolder.path());
        const fs::path sourceFolder = projectFolder.path().parent_path() / projectFolder.path().stem();
        for (const auto& [key, entry] : manifest.Content) {
            if (PlayerFile::LoadSyncModel(sourceFolder, key, entry.Hash))
                ++items;
        }
    }
    return {{"read_ms", Since(start)}, {"items", items}};
}

/// Fetches every item of the project and stores it, 11 at a time, as a bare client would.
nlohmann::json RunFetchFloor(const ViewerRun& run) {
    constexpr int k_AtOnce = 11;
    TestPlatform platform;
    const Services services(run.session);
    Prepare(platform, run, services);
    const auto start = Clock::now();
    const QuarnProject project = services.Find(platform, run.projectId);
    const auto projectServer = std::make_shared<ProjectServerClient>(services.address, ProjectServer::k_AppId, "",
                                                                     platform.device.machineName);
    const auto client = Player::CreateClient(project, services.user, projectServer, platform.folders.programData);
    const fs::path folder = platform.root / "fetched";
    std::vector<std::tuple<std::string, PersistentKey, std::string>> wanted;
    for (const SyncManifestAsset& asset : client->GetManifests({})) {
        PlayerFile::SaveManifest(*asset.Manifest, PlayerFile::GetManifestPath(folder, asset.SourceId));
        fs::create_directories(PlayerFile::GetSourceFolder(folder, asset.SourceId));
        for (const auto& [key, entry] : asset.Manifest->Content)
            wanted.emplace_back(asset.SourceId, key, entry.Hash);
    }
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> fetchers;
    for (int fetcher = 0; fetcher < k_AtOnce; ++fetcher)
        fetchers.emplace_back([&] {
            for (std::size_t index = next++; index < wanted.size(); index = next++) {
                const auto& [source, key, hash] = wanted[index];
                const SyncModelPtr item = client->GetSyncModel(key, source, hash, {});
                PlayerFile::Save(*item,
                                 PlayerFile::GetItemPath(PlayerFile::GetSourceFolder(folder, source), key, hash));
            }
        });
    fetchers.clear();
    client->Dispose();
    return {{"fetch_ms", Since(start)}, {"items", wanted.size()}};
}

} // namespace

nlohmann::json RunViewer(const ViewerRun& run) {
    if (run.kind == "open" || run.kind == "open-trimmed")
        return RunOpen(run);
    if (run.kind == "read-floor")
        return RunReadFloor(run);
    if (run.kind == "fetch-floor")
        return RunFetchFloor(run);
    throw std::invalid_argument("Unknown run " + run.kind);
}

} // namespace Quarn
