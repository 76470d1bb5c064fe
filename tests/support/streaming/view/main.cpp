// Streams a project from running local services through the shipped graph into the renderer, takes pictures while it
// arrives and once it is complete, and prints what was built, for comparison with what the project should hold.

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/desktop/SystemMemory.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/ProjectServerClient.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/import/Metadata.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/nodes/lights/LightFilterNode.h"
#include "streaming/nodes/spatial/DisplayLimit.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "streaming/runtime/MemoryMessages.h"
#include "support/platform/TestPlatform.h"
#include "support/streaming/StreamingRig.h"
#include "syncmodel/remote/LocaleUtils.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <set>

namespace Quarn {
namespace {

namespace fs = std::filesystem;

struct Options {
    std::string session;
    std::string projectId;
    std::string user = "ada";
    std::string output = ".";
    int width = 1280;
    int height = 720;
    int quality = 1;
    /// Degrees: how far above the horizon, and from which side, the camera looks at the model.
    float pitch = 35;
    float yaw = 35;
    // A factor on the distance at which the model's bounding sphere just fits the picture, so 1.1
    // leaves a small margin.
    float distance = 1.1f;
    int maxFrames = 6000;
    /// Where the camera stands and what it looks at, in place of the view of the whole model.
    std::vector<float> eye;
    // Takes effect only together with `eye`, when both have three values.
    std::vector<float> target;
    // Empty skips the comparison, which then counts as a match.
    std::string facts;
    /// Closes the project this many frames after opening it, then opens `then` in its place.
    bool lights = false;
    /// In megabytes; none leaves memory unwatched.
    int memoryLimit = 0;
    // Has no effect unless `then` is set. Zero closes the first project before a single frame has
    // run.
    int interruptAfter = 0;
    std::string then;
};

// Throws rather than returning an empty text, so an unreadable file ends the run with its path in
// the message.
std::string Required(const fs::path& file) {
    if (auto text = ReadFile(file))
        return *text;
    throw std::runtime_error("Cannot read " + file.string());
}

QuarnProject FindProject(const std::string& address, const Platform& platform, const QuarnUser& user,
                         const std::string& projectId) {
    const ProjectServerClient client(address, ProjectServer::k_AppId, "", platform.device.machineName);
    const PlayerStorage nothingStored(platform.folders.persistentData / "listing", true, false);
    // Gathers the ids that were passed over, so that the error can tell which projects this user
    // could have opened.
    std::vector<std::string> listed;
    for (const QuarnProject& project : client.ListProjects(user, nothingStored).Projects) {
        if (project.ProjectId == projectId)
            return project;
        listed.push_back(project.ProjectId);
    }
    throw std::runtime_error(fmt::format("No project '{}'; the services list {}", projectId, listed));
}

/// Looks at the whole model from above one corner, unless told where to stand.
void Frame(Camera& camera, const Bounds& bounds, const Options& options) {
    // The two points must differ, since their difference is the direction of view. If only one of
    // them is given, the view of the whole model is used.
    if (options.eye.size() == 3 && options.target.size() == 3) {
        const Vec3 eye(options.eye[0], options.eye[1], options.eye[2]);
        camera.Owner().SetPose(eye, LookRotation(Vec3(options.target[0], options.target[1], options.target[2]) - eye));
        camera.nearClip = 0.05f;
        camera.farClip = 1000;
        return;
    }
    const Quat rotation = FromEuler({options.pitch, options.yaw, 0});
    // Half the diagonal of the bounds, which is the radius of a sphere around them. The sphere
    // fits from whichever side the camera looks, so pitch and yaw need no separate treatment. Half
    // sizes of (2, 1, 2) give a radius of 3.
    const float radius = glm::length(bounds.HalfSize());
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    // In a picture taller than wide the width is the tighter side, so the angle shrinks with the
    // aspect: at 720 by 1280, half of 60 degrees becomes 30 * 0.5625 = 16.9. That is a little less
    // than the true horizontal angle, which errs towards standing farther away. Wide pictures keep
    // the full angle.
    const float halfAngle = camera.fieldOfView * k_DegreesToRadians * 0.5f * std::min(aspect, 1.0f);
    // A sphere touches the edges of the view at radius / sin(half angle). With a radius of 3, a
    // half angle of 30 degrees and the factor 1.1, the camera stands 1.1 * 3 / 0.5 = 6.6 from the
    // centre.
    const float distance = options.distance * radius / std::sin(halfAngle);
    camera.Owner().SetRotation(rotation);
    camera.Owner().SetPosition(bounds.Center() - rotation * k_Forward * distance);
    // The near plane lies one radius in front of the sphere and the far plane three behind it. For
    // a radius of 3 at a distance of 6.6 that is 0.6 and 18.6. The lower limit keeps the near
    // plane positive when the camera is closer than two radii.
    camera.nearClip = std::max(0.05f, distance - radius * 2);
    camera.farClip = distance + radius * 4;
}

// What `Count` finds in the scene at one moment. The pointers serve only to tell meshes and
// materials apart; they own nothing and are not followed later, so the figures can still be
// printed after the scene has changed. `bounds` stays empty until a visual with a mesh turns up.
struct Census {
    std::size_t built = 0;
    std::size_t shown = 0;
    std::size_t transparent = 0;
    std::size_t triangles = 0;
    std::set<const Mesh*> meshes;
    std::set<const Material*> materials;
    std::size_t lights = 0;
    std::optional<Bounds> bounds;
    std::map<std::string, int> categories;
};

// Inactive instances and visuals count as well, so objects that the display limit hides still add
// to the triangles, meshes and bounds. Only `shown` looks at whether the top object is active.
Census Count(const StreamingRig& rig) {
    Census census;
    for (SceneObject* top : rig.Built()) {
        ++census.built;
        census.shown += top->IsActive() ? 1 : 0;
        bool isTransparent = false;
        for (const MeshVisual* visual : top->FindAllInChildren<MeshVisual>(Inactive::Include)) {
            // Without a mesh there is nothing to measure, and the visual's materials are left out
            // too.
            if (!visual->GetMesh())
                continue;
            census.meshes.insert(visual->GetMesh().get());
            // Added for each visual, whereas the mesh itself is counted once: ten visuals that
            // share a mesh of 12 triangles add 120 triangles and one mesh.
            census.triangles += visual->GetMesh()->TriangleCount();
            const Bounds placed = visual->GetMesh()->GetBounds().Transformed(visual->Owner().LocalToWorld());
            // The first mesh sets the bounds and later ones widen them. Both branches of the
            // conditional must have the same type, hence the cast to void.
            census.bounds ? census.bounds->Include(placed) : void(census.bounds = placed);
            for (const MaterialPtr& material : visual->Materials()) {
                census.materials.insert(material.get());
                isTransparent |= material && material->IsTransparent();
            }
        }
        census.lights += top->FindAllInChildren<Light>(Inactive::Include).size();
        // Counts instances, not materials: one transparent material is enough, and several in the
        // same instance still add 1.
        census.transparent += isTransparent ? 1 : 0;
        // An instance without metadata appears under no category, while one whose category is
        // empty is listed as "(none)".
        if (const Metadata* metadata = top->Find<Metadata>()) {
            const std::string& category = metadata->GetParameter("Category");
            ++census.categories[category.empty() ? "(none)" : category];
        }
    }
    return census;
}

/// Prints each difference from the figures that the project is known to have; true when there is none.
bool MatchesFacts(const Census& census, const fs::path& file) {
    const nlohmann::json facts = nlohmann::json::parse(Required(file));
    bool matches = true;
    // Figures that the file does not mention are not compared, so {"instances": 12} checks that
    // one alone. A file that cannot be read or parsed throws instead of counting as a difference.
    const auto expect = [&](const char* name, std::size_t actual) {
        if (facts.contains(name) && facts.at(name).get<std::size_t>() != actual) {
            fmt::print("differs: {} is {}, not {}\n", name, actual, facts.at(name).get<std::size_t>());
            matches = false;
        }
    };
    expect("instances", census.built);
    expect("transparentInstances", census.transparent);
    expect("uniqueMeshes", census.meshes.size());
    expect("materials", census.materials.size());
    expect("trianglesDrawn", census.triangles);
    if (facts.contains("bounds") && census.bounds) {
        // The figures are rounded to millimetres.
        constexpr float k_Tolerance = 0.0015f;
        for (int axis = 0; axis < 3; ++axis) {
            const auto index = static_cast<std::size_t>(axis);
            const float min = facts.at("bounds").at("min").at(index).get<float>();
            const float max = facts.at("bounds").at("max").at(index).get<float>();
            // Rounding shifts a figure by at most 0.0005; the rest of the tolerance is room for
            // float arithmetic. Against 1.000, a built 1.001 passes and 1.002 is reported.
            if (std::abs(census.bounds->min[axis] - min) > k_Tolerance ||
                std::abs(census.bounds->max[axis] - max) > k_Tolerance) {
                fmt::print("differs: bounds on axis {}\n", axis);
                matches = false;
            }
        }
    }
    // Without this entry the loop has nothing to go through. Categories that were built but are
    // not in the file go unreported.
    const nlohmann::json categories = facts.value("categories", nlohmann::json::object());
    for (const auto& [category, count] : categories.items()) {
        const auto found = census.categories.find(category);
        // A category that no instance has counts as 0, so a listed figure of 0 is met by its
        // absence.
        const int actual = found == census.categories.end() ? 0 : found->second;
        if (actual != count.get<int>()) {
            fmt::print("differs: {} {}, not {}\n", actual, category, count.get<int>());
            matches = false;
        }
    }
    fmt::print("{} {}\n", matches ? "matches" : "does not match", file.string());
    return matches;
}

std::string Describe(const Bounds& bounds) {
    return fmt::format("[{:.3f}, {:.3f}, {:.3f}] - [{:.3f}, {:.3f}, {:.3f}]", bounds.min.x, bounds.min.y, bounds.min.z,
                       bounds.max.x, bounds.max.y, bounds.max.z);
}

// Sets up the platform, engine, rig and host, opens the project, runs frames until progress stands
// still, and then takes the census and closes. The result is the exit code of the process. Many
// locals are captured by reference in event handlers, so the order of the declarations matters.
int Run(const Options& options) {
    const fs::path session = options.session;
    TestPlatform platform;
    const std::string address = Required(session / "cloud-address");
    LocaleUtils(platform).SaveEnvironmentInfo({.cloudEnvironment = CloudEnvironment::Other, .customUrl = address});
    platform.settings = platform.settings.OverriddenBy(session / "deployment.json");
    // The user's name is also the name of the token file in the session folder, so only users that
    // have such a file can be chosen.
    const QuarnUser user{.AccessToken = Required(session / "tokens" / options.user),
                         .DisplayName = options.user,
                         .UserId = options.user,
                         .LogoutUrl = {}};
    const auto find = [&](const std::string& id) {
        return std::make_shared<RuntimeProject>(FindProject(address, platform, user, id));
    };
    // Both projects are looked up before the engine starts, so a wrong id, even that of the second
    // one, ends the run before any frame.
    const auto project = find(options.projectId);
    const auto next = options.then.empty() ? nullptr : find(options.then);

    Engine engine(platform, {.size = {options.width, options.height}, .offscreen = true});
    Scene& scene = engine.GetScene();
    scene.System<RenderSettings>().SetQualityIndex(options.quality);
    if (options.memoryLimit > 0)
        platform.memory = std::make_shared<SystemMemory>();
    StreamingRig rig(scene, LoadViewerPipelineAsset(), options.memoryLimit > 0 ? &platform : nullptr);
    // Shifting by 20 turns megabytes into bytes: 512 becomes 536870912. The value is widened
    // first, because in 32 bits the shift would overflow from 2048 megabytes on.
    if (options.memoryLimit > 0)
        rig.bootstrapper.Hook().systems.memoryCleaner.SetMaxMemory(std::int64_t{options.memoryLimit} << 20);
    std::map<MemoryLevel, int> levels;
    std::vector<int> maxima;
    // Declared after the two containers that its handlers write to, so the subscriptions end
    // before the containers do.
    Subscriptions memoryListeners;
    memoryListeners += rig.bootstrapper.Hook().services.eventHub.Subscribe<MemoryLevelChanged>(
        [&](const MemoryLevelChanged& changed) { ++levels[changed.Level]; });
    memoryListeners += rig.bootstrapper.Hook().services.eventHub.Subscribe<MaxNbDisplayableObjectsChanged>(
        [&](const MaxNbDisplayableObjectsChanged& changed) {
            // Keeps a maximum only when it differs from the one before: 500, 500, 400, 500 is
            // stored as 500, 400, 500 and reported as three changes.
            if (maxima.empty() || maxima.back() != changed.MaxNbObjects)
                maxima.push_back(changed.MaxNbObjects);
        });
    rig.sun.shadows = LightShadows::Soft;
    ProjectServer server(platform);
    MorvanePipelineFactory factory(server);
    int popUps = 0;
    auto& host = scene.Create("Host").Add<ViewerMorvanePipeline>(
        &rig.pipeline, server, factory, [&](const std::string& title, const std::string& text) {
            fmt::print("pop-up: {}: {}\n", title, text);
            ++popUps;
        });

    std::optional<Bounds> bounds;
    // Instances built in x and instances listed in y, as last announced. Both are 0 until the
    // first announcement.
    IVec2 progress{0};
    // These subscriptions are made before a project is opened, so bounds or progress announced in
    // the first frames are not missed.
    Subscriptions listeners;
    listeners += host.TryGetNode<BoundingBoxControllerNode>()->settings.onGlobalBoundsCalculated.Subscribe(
        [&](const Bounds& calculated) { bounds = calculated; });
    listeners +=
        host.TryGetNode<StreamIndicatorNode>()->settings.sceneObjectStreamEvent.Subscribe([&](int built, int listed) {
            progress = {built, listed};
        });
    // Runs on across both projects: an error while the first one streams also fails a run that
    // goes on to the second.
    int errors = 0;
    listeners += rig.bootstrapper.Hook().services.eventHub.Subscribe<StreamingErrorEvent>(
        [&](const StreamingErrorEvent&) { ++errors; });

    constexpr float k_FrameTime = 1.0f / 60;
    host.TryGetNode<LightFilterNode>()->settings.enableLights = options.lights;
    host.SetUser(user);
    host.OpenProject(project);
    if (next) {
        for (int frame = 0; frame < options.interruptAfter; ++frame)
            engine.RunFrame(k_FrameTime);
        fmt::print("closing {} at {} of {} built\n", options.projectId, progress.x, progress.y);
        host.CloseProject();
        // Gives the close one frame to take effect before the instances that remain are counted.
        engine.RunFrame(k_FrameTime);
        fmt::print("after close: {} built\n", rig.Built().size());
        // Both must be cleared before the second project opens. Old bounds would aim the camera at
        // the first model, and old progress would count as standing still before the new manifests
        // arrive.
        bounds.reset();
        progress = {};
        host.OpenProject(next);
    }
    const std::string shown = next ? options.then : options.projectId;
    // A picture's name starts with the id of the project on show, as in "house-arriving.png" for
    // the project "house". The path is made absolute so that the printed line can be used from
    // another folder.
    const auto save = [&](const std::string& name) {
        const fs::path file = fs::absolute(options.output) / (shown + "-" + name + ".png");
        ReplaceFile(file, EncodePng(scene.System<Renderer>().CaptureFrame()));
        fmt::print("picture: {}\n", file.string());
    };

    bool tookBoxes = false;
    // -1 until the camera has been placed, which happens once per run.
    int framedAt = -1;
    int frame = 0;
    int stillFrames = 0;
    bool isComplete = false;
    auto lastReport = std::chrono::steady_clock::now();
    // A model that memory does not let in whole settles without completing.
    const auto isSettled = [&] { return stillFrames >= (isComplete ? 120 : 300); };
    // Stops after 120 still frames when complete, which is 2 seconds of scene time, or after 300
    // when not. The frame limit ends the loop in any case; the default of 6000 frames is 100
    // seconds of scene time.
    for (; frame < options.maxFrames && !isSettled(); ++frame) {
        const IVec2 before = progress;
        engine.RunFrame(k_FrameTime);
        // The bounds arrive with the manifests, before any instance can be asked for.
        if (bounds && framedAt < 0) {
            Frame(rig.camera, *bounds, options);
            framedAt = frame;
        }
        // If the camera was placed after frame 10, the picture is taken after frame 12, so two
        // frames have run with the new view.
        if (!tookBoxes && framedAt >= 0 && frame >= framedAt + 2) {
            save("arriving");
            tookBoxes = true;
        }
        // Before anything is listed progress is 0 of 0, which would pass for complete without the
        // first test. A pass still under way may yet list more.
        isComplete = progress.y > 0 && progress.x == progress.y && !rig.pipeline.IsRefreshing();
        // Starts over whenever progress changes and stays at 0 while nothing is listed, so a slow
        // start is not taken for a settled model.
        stillFrames = progress.y > 0 && progress == before ? stillFrames + 1 : 0;
        // Goes by real time, because the frames may take much longer than the sixtieth of a second
        // they stand for. The flush makes the report visible at once when the output goes to a
        // pipe or file.
        if (const auto now = std::chrono::steady_clock::now(); now - lastReport > std::chrono::seconds(10)) {
            lastReport = now;
            fmt::print("frame {}: {} of {} built\n", frame, progress.x, progress.y);
            std::fflush(stdout);
        }
    }
    // Also taken when the frame limit ended the loop, so the name alone does not prove that the
    // model is complete. The printed progress tells.
    save("complete");

    // Has to come before the project is closed, since it reads the instances in the scene.
    const Census census = Count(rig);
    fmt::print("frames: {}\nprogress: {} of {}\nbuilt: {}\nshown: {}\ntransparent: {}\nunique meshes: {}\n"
               "materials: {}\nlights: {}\ntriangles: {}\nerrors: {}\npop-ups: {}\n",
               frame, progress.x, progress.y, census.built, census.shown, census.transparent, census.meshes.size(),
               census.materials.size(), census.lights, census.triangles, errors, popUps);
    if (options.memoryLimit > 0) {
        for (const auto& [level, count] : levels)
            fmt::print("memory level {} reached {} times\n", static_cast<int>(level), count);
        fmt::print("display maxima: {} changes, last {}\n", maxima.size(), maxima.empty() ? 0 : maxima.back());
    }
    fmt::print("announced bounds: {}\n", bounds ? Describe(*bounds) : "none");
    fmt::print("built bounds: {}\n", census.bounds ? Describe(*census.bounds) : "none");
    for (const auto& [category, count] : census.categories)
        fmt::print("  {}: {}\n", category, count);

    const bool matches = options.facts.empty() || MatchesFacts(census, options.facts);

    host.CloseProject();
    engine.RunFrame(k_FrameTime);
    fmt::print("after close: {} built\n", rig.Built().size());
    // Zero needs four things: the facts match, no streaming error, no pop-up, and no instance left
    // after closing. Reaching the frame limit does not fail the run by itself.
    return matches && errors == 0 && popUps == 0 && rig.Built().empty() ? 0 : 1;
}

} // namespace
} // namespace Quarn

int main(int argc, char** argv) {
    Quarn::PrepareProcess();
    // Parsing writes straight into this object. An option that is left out keeps its default from
    // the struct, which is also the value that the help text shows.
    Quarn::Options options;
    CLI::App app("Streams a project from running local services and takes pictures of it.");
    app.add_option("--session", options.session, "The session folder that the local services wrote")->required();
    app.add_option("--project", options.projectId, "The project's id")->required();
    app.add_option("--user", options.user)->capture_default_str();
    app.add_option("--output", options.output, "Where the pictures go")->capture_default_str();
    app.add_option("--width", options.width)->capture_default_str();
    app.add_option("--height", options.height)->capture_default_str();
    app.add_option("--quality", options.quality)->capture_default_str();
    app.add_option("--pitch", options.pitch)->capture_default_str();
    app.add_option("--yaw", options.yaw)->capture_default_str();
    app.add_option("--distance", options.distance, "Of the camera, in radii of the model")->capture_default_str();
    app.add_option("--frames", options.maxFrames, "At most")->capture_default_str();
    app.add_option("--eye", options.eye, "x y z of the camera")->expected(3);
    app.add_option("--target", options.target, "x y z of what it looks at")->expected(3);
    app.add_option("--facts", options.facts, "The project's facts.json, to compare what was built with");
    app.add_option("--memory-limit", options.memoryLimit, "Megabytes that streaming may budget for");
    app.add_flag("--lights", options.lights, "Switch on the model's lights");
    app.add_option("--interrupt-after", options.interruptAfter, "Frames after which the first project is closed");
    app.add_option("--then", options.then, "The project opened in its place, to which the rest applies");
    // Returns from `main` on bad arguments or a request for help, so nothing is started in those
    // cases.
    CLI11_PARSE(app, argc, argv);
    try {
        return Quarn::Run(options);
    } catch (const std::exception& error) {
        // A failure to run ends with the same code as a model that differs. The message on the
        // error stream tells the two apart.
        fmt::print(stderr, "morvane-stream-view: {}\n", error.what());
        return 1;
    }
}
