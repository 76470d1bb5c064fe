#include "bench/ViewerRuns.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "bench/Figure.h"
#include "bench/GlTime.h"
#include "bench/PreMergedFloor.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Canvas.h"
#include "navigation/camera/FreeFlyCamera.h"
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
#include "streaming/pipeline/MorvanePipeline.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"
#include "support/platform/TestPlatform.h"
#include "syncmodel/account/QuarnUser.h"
#include "syncmodel/remote/LocaleUtils.h"
#include "syncmodel/storage/PlayerFile.h"
#include "syncmodel/storage/PlayerStorage.h"
#include "viewer/Viewer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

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

/// The user and system time of a process's or a thread's `stat` file, in seconds.
double ProcessorSeconds(const fs::path& stat) {
    const std::string text = ReadFile(stat).value_or("");
    // After the parenthesised name come the state and then the fields up to user and system time.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values(13);
    for (std::string& value : values)
        fields >> value;
    return (std::stod(values[11]) + std::stod(values[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The processor time of each of this process's threads other than the main one and the rasteriser's, in seconds.
std::map<std::string, double> WorkerSeconds() {
    std::map<std::string, double> seconds;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        const std::string id = task.path().filename().string();
        if (id == std::to_string(getpid()) || ReadFile(task.path() / "comm").value_or("").starts_with("llvmpipe"))
            continue;
        seconds[id] = ProcessorSeconds(task.path() / "stat");
    }
    return seconds;
}

/// What the threads that `WorkerSeconds` counts spent since `before`; those that ended meanwhile are left out.
double WorkerSecondsSince(const std::map<std::string, double>& before) {
    double spent = 0;
    for (const auto& [id, seconds] : WorkerSeconds()) {
        const auto earlier = before.find(id);
        spent += seconds - (earlier == before.end() ? 0 : earlier->second);
    }
    return spent;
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

/// The whole viewer, as `morvane-viewer` builds it, with its interface, in a 1280x720 off-screen window: the shipped
/// graph, the real services, the real renderer. It starts signed in and opens the project through its store, as a tap
/// on the project list does.
class ViewerUnderTest {
public:
    /// Launches signed in, as the viewer's launcher leaves it, and runs frames until the project list shows.
    explicit ViewerUnderTest(const Platform& platform)
        : launched(Clock::now()),
          viewer(platform, {.window = {.title = "Morvane Viewer", .size = {1280, 720}, .offscreen = true}}),
          engine(viewer.GetEngine()),
          scene(viewer.GetScene()),
          store(viewer.GetStore()),
          camera(*viewer.GetStage().camera),
          modelRoot(*viewer.GetStage().modelRoot),
          pipeline(*scene.FindComponent<MorvanePipeline>()),
          bootstrapper(*scene.FindComponent<RuntimeMorvaneBootstrapper>()),
          host(*scene.FindComponent<ViewerMorvanePipeline>()),
          rig(*camera.Owner().Find<FreeFlyCamera>()) {
        scene.System<RenderSettings>().SetQualityIndex(0);
        listeners += host.TryGetNode<BoundingBoxControllerNode>()->settings.onGlobalBoundsCalculated.Subscribe(
            [this](const Bounds& calculated) { bounds = calculated; });
        listeners += host.TryGetNode<StreamIndicatorNode>()->settings.sceneObjectStreamEvent.Subscribe(
            [this](int built, int listed) {
                progress = {built, listed};
            });
        RunUntil([this] { return Session().projectListState == ProjectListState::Ready; }, "the project list");
        projectListMs = Since(launched);
    }

    /// Opens the project as a tap on the project list does and runs frames until every instance is built, or until
    /// nothing changes for 20 seconds. Returns the time that took; `stalls` receives each frame's time outside GL after
    /// the manifests' frame.
    double Open(const std::string& projectId, std::vector<double>* stalls) {
        bounds.reset();
        progress = {};
        UIProjectStateData request;
        for (const ProjectRoom& room : Session().rooms)
            if (room.project->projectId() == projectId)
                request.activeProject = room.project;
        if (request.activeProject == RuntimeProject::Empty())
            throw std::runtime_error("The project list lacks " + projectId);
        const auto start = Clock::now();
        Dispatcher::Dispatch(ActionTypes::OpenProject, request);
        // By the clock, not by frames: frames that draw nothing take next to no time.
        auto lastProgress = Clock::now();
        for (int frame = 0; frame < 200'000 && Clock::now() - lastProgress < std::chrono::seconds(20); ++frame) {
            const IVec2 before = progress;
            const bool hadBounds = bounds.has_value();
            const double logic = LogicMs([&] { engine.RunFrame(k_FrameTime); });
            if (stalls && hadBounds)
                stalls->push_back(logic);
            if (progress.y > 0 && progress.x == progress.y && !pipeline.IsRefreshing())
                return Since(start);
            if (progress != before)
                lastProgress = Clock::now();
        }
        return Since(start);
    }

    void Close() {
        Dispatcher::Dispatch(ActionTypes::CloseProject);
        RunUntil([this] { return store.projectStateData().activeProject == RuntimeProject::Empty(); }, "the close");
        engine.RunFrame(k_FrameTime);
    }

    /// The camera goes where the benchmark puts it, not where the navigation eases it.
    void HoldCamera() { rig.SetEnabled(false); }

    Clock::time_point launched;
    Quarn::Viewer viewer;
    Engine& engine;
    Scene& scene;
    UIStateManager& store;
    Camera& camera;
    SceneObject& modelRoot;
    MorvanePipeline& pipeline;
    RuntimeMorvaneBootstrapper& bootstrapper;
    ViewerMorvanePipeline& host;
    FreeFlyCamera& rig;
    std::optional<Bounds> bounds;
    IVec2 progress{0};
    Subscriptions listeners;
    /// From the start of the launch until the project list shows.
    double projectListMs = 0;

private:
    const SessionState& Session() const { return store.sessionStateData().sessionState; }

    void RunUntil(const std::function<bool()>& condition, const char* what) {
        for (int frame = 0; !condition(); ++frame) {
            if (frame > 3000)
                throw std::runtime_error(fmt::format("The viewer never got to {}", what));
            engine.RunFrame(k_FrameTime);
        }
    }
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
std::pair<double, double> CompareWithFloor(ViewerUnderTest& viewer, PreMergedFloor& floor,
                                           const std::vector<std::pair<Vec3, Quat>>& poses) {
    Camera& camera = viewer.camera;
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
        // The floor is the triangles alone; the interface's routines keep running, but it is not drawn.
        Canvas& interface = viewer.viewer.GetShell().Owner().Get<Canvas>();
        interface.SetEnabled(false);
        for (std::size_t pose = 0; pose < poses.size(); ++pose) {
            camera.Owner().SetPose(poses[pose].first, poses[pose].second);
            ratios.push_back(ours[pose] / TimeFrame(viewer.engine));
        }
        interface.SetEnabled(true);
        camera.layers = k_AllLayers;
        camera.backdrop = Backdrop::Sky;
    }
    return {Median(ratios), Median(logic)};
}

void MeasureFrames(ViewerUnderTest& viewer, const ViewerRun& run, nlohmann::json& result) {
    Camera& camera = viewer.camera;
    const Bounds bounds = viewer.bounds.value_or(Bounds{});
    camera.nearClip = 0.1f;
    camera.farClip = glm::length(bounds.HalfSize()) * 6;
    PreMergedFloor floor(viewer.scene, viewer.modelRoot);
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
    // The same place, still, with the model complete and the interface shown.
    std::vector<double> still;
    for (int frame = 0; frame < 60; ++frame)
        still.push_back(LogicMs([&] { viewer.engine.RunFrame(k_FrameTime); }));
    result["still_frame_logic_ms"] = Median(still);

    SpatialSelector selector;
    selector.SpatialPicker = viewer.host.TryGetNode<SpatialFilterNode>()->SpatialPicker();
    selector.WorldRoot = viewer.modelRoot;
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

/// The time on a processor of each of this process's threads, in seconds, by the thread's id and name.
std::map<std::string, double> ThreadSeconds() {
    std::map<std::string, double> seconds;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::string name = ReadFile(task.path() / "comm").value_or("");
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        // In nanoseconds, where the `stat` file counts ticks of 10 ms.
        const std::string onProcessor = ReadFile(task.path() / "schedstat").value_or("0");
        seconds[task.path().filename().string() + " " + name] = std::stod(onProcessor) / 1e9;
    }
    return seconds;
}

/// The viewer's own loop, as `morvane-viewer` runs it, for ten seconds without input: the whole process's processor
/// time over that, as a share of one processor. `threads` receives the share of each thread that took any, by name,
/// for finding what wakes.
double StillProcessorPercent(Engine& engine, nlohmann::json& threads) {
    static constexpr auto k_Still = std::chrono::seconds(10);
    const auto threadsBefore = ThreadSeconds();
    const double before = ProcessorSeconds("/proc/self/stat");
    const auto start = Clock::now();
    // The loop ends as it does when the window is closed.
    // Each thread's share up to the quit, which ends some of them (the call's among them).
    std::map<std::string, double> threadsAfter;
    double threadsElapsed = 0;
    std::jthread closer([start, &threadsAfter, &threadsElapsed] {
        std::this_thread::sleep_until(start + k_Still);
        threadsAfter = ThreadSeconds();
        threadsElapsed = Since(start);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    engine.Run();
    const double spent = ProcessorSeconds("/proc/self/stat") - before;
    const double elapsed = Since(start);
    closer.join();
    std::map<std::string, double> byName;
    for (const auto& [thread, seconds] : threadsAfter) {
        const auto earlier = threadsBefore.find(thread);
        const double share =
            (seconds - (earlier == threadsBefore.end() ? 0 : earlier->second)) * 1000 / threadsElapsed * 100;
        if (share > 0)
            byName[thread.substr(thread.find(' ') + 1)] += share;
    }
    threads = byName;
    return spent * 1000 / elapsed * 100;
}

/// Signed in, as the viewer's launcher leaves it, with the installed memory as the viewer reads it and the services'
/// address as the launcher gives it.
void PrepareLaunch(TestPlatform& platform, const ViewerRun& run, const Services& services) {
    Prepare(platform, run, services);
    platform.memory = std::make_shared<SystemMemory>();
    setenv("MORVANE_CLOUD", services.address.c_str(), 1);
    ReplaceFile(platform.folders.persistentData / "jwttoken.data", services.user.AccessToken);
}

nlohmann::json RunOpen(const ViewerRun& run) {
    TestPlatform platform;
    const Services services(run.session);
    PrepareLaunch(platform, run, services);
    ViewerUnderTest viewer(platform);
    StartTimingGl();
    if (run.installedMemory > 0)
        viewer.bootstrapper.Hook().systems.memoryCleaner.SetMaxMemory(std::int64_t{run.installedMemory} << 20);

    nlohmann::json result;
    std::vector<double> stalls;
    std::vector<double> residents;
    std::vector<double> trimmed;
    for (int open = 0; open < run.opens; ++open) {
        stalls.clear();
        const double time = viewer.Open(run.projectId, &stalls);
        if (open == 0) {
            result["project_list_ms"] = viewer.projectListMs;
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
            if (run.isMeasuringFrames) {
                viewer.HoldCamera();
                MeasureFrames(viewer, run, result);
                // A still scene: what the other threads do meanwhile, as a share of one processor.
                const auto start = Clock::now();
                const auto before = WorkerSeconds();
                for (int frame = 0; frame < 120; ++frame)
                    viewer.engine.RunFrame(k_FrameTime);
                result["still_worker_percent"] = WorkerSecondsSince(before) * 1000 / Since(start) * 100;
                result["still_cpu_percent"] = StillProcessorPercent(viewer.engine, result["still_threads"]);
            }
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

/// Lists the project with the camera far off and looking away, so that nothing comes into view and nothing is built:
/// the resident memory that the listing, the spatial filter and the boxes add, over that of the same viewer before.
nlohmann::json RunList(const ViewerRun& run) {
    TestPlatform platform;
    const Services services(run.session);
    PrepareLaunch(platform, run, services);
    ViewerUnderTest viewer(platform);
    viewer.HoldCamera();
    viewer.host.TryGetNode<SpatialFilterNode>()->settings.loadHiddenObjects = false;
    viewer.camera.farClip = 1;
    viewer.camera.Owner().SetPose({0, 100'000, 0}, FromEuler({-90, 0, 0}));
    for (int frame = 0; frame < 60; ++frame)
        viewer.engine.RunFrame(k_FrameTime);
    const double before = StatusMegabytes("VmRSS:");
    viewer.Open(run.projectId, nullptr);
    // On a slow machine the listing may outlast the open's patience; it is measured once the boxes are in.
    const auto opened = Clock::now();
    while ((!viewer.bounds || viewer.progress.y == 0) && Clock::now() - opened < std::chrono::minutes(2))
        viewer.engine.RunFrame(k_FrameTime);
    if (viewer.progress.y == 0)
        throw std::runtime_error("Nothing was listed");
    const double after = StatusMegabytes("VmRSS:");
    return {{"before_mb", before},
            {"after_mb", after},
            {"listed", viewer.progress.y},
            {"built", viewer.progress.x},
            {"listed_bytes_per_instance", (after - before) * 1024 * 1024 / std::max(viewer.progress.y, 1)}};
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
    if (run.kind == "list")
        return RunList(run);
    if (run.kind == "read-floor")
        return RunReadFloor(run);
    if (run.kind == "fetch-floor")
        return RunFetchFloor(run);
    throw std::invalid_argument("Unknown run " + run.kind);
}

} // namespace Quarn
