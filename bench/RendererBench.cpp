/*
 * Builds a synthetic model, times the renderer on it from an orbiting camera, and compares it with
 * the same triangles drawn pre-merged. MeasureRenderer sets up an off-screen window and a scene,
 * has BuildModel fill it, and only then builds the floor, which copies the visuals present at that
 * moment. Orbit moves the camera and collects one sample per place, while FloorShown switches a
 * frame from the scene to the floor for the length of a scope. The medians become figures, first
 * against the floor at quality level 0, then as plain times for each quality level.
 */
#include "bench/RendererBench.h"

#include "bench/PreMergedFloor.h"
#include "core/Text.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"

#include <epoxy/gl.h>

#include <chrono>
#include <random>

namespace Quarn {
namespace {

constexpr int k_Instances = 50'000;
constexpr int k_SharedMeshes = 50;
constexpr int k_Materials = 30;
constexpr double k_ShareOfShared = 0.6;
constexpr int k_CellsPerSide = 50;
constexpr float k_CellSize = 2;
constexpr int k_OrbitFrames = 24;

/// Three or four boxes, 36 or 48 triangles, like a piece of furniture.
MeshPtr MakeAssembly(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0, 1);
    const MeshPtr cube = Primitives::Cube();
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int box = random() % 3 == 0 ? 4 : 3; box > 0; --box) {
        const Vec3 size = Vec3{unit(random), unit(random), unit(random)} * 0.9f + 0.1f;
        const Vec3 centre = Vec3{unit(random), unit(random), unit(random)} - 0.5f;
        // The indices go in before the positions, because their offset is the number of corners
        // that the earlier boxes have added.
        for (const std::uint32_t index : cube->Indices(0))
            indices.push_back(index + static_cast<std::uint32_t>(positions.size()));
        for (const Vec3& corner : cube->Positions())
            positions.push_back(centre + corner * size);
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetIndices(0, std::move(indices));
    mesh->ComputeNormals();
    return mesh;
}

/// Fills a block of cells around the origin, and returns its radius.
float BuildModel(Scene& scene) {
    // The fixed seed makes the model repeat from run to run. Adding or reordering draws below
    // changes everything generated after them, and so the figures.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<MeshPtr> meshes(k_SharedMeshes);
    std::ranges::generate(meshes, [&] { return MakeAssembly(random); });
    std::vector<MaterialPtr> materials(k_Materials);
    for (MaterialPtr& material : materials) {
        material = Material::Create("QuarnMorvane/Standard Opaque");
        material->SetColor("_AlbedoColor", {unit(random), unit(random), unit(random)});
    }

    SceneObject& model = scene.Create("Model");
    model.MakeSpace();
    constexpr int k_CellsPerFloor = k_CellsPerSide * k_CellsPerSide;
    const Vec3 halfSize = Vec3(k_CellsPerSide, k_Instances / k_CellsPerFloor, k_CellsPerSide) * k_CellSize / 2.0f;
    for (int index = 0; index < k_Instances; ++index) {
        // The index counts along x, then z, then up y, with 2,500 cells to a floor and 20 floors.
        // Index 2551 gives cell (1, 1, 1), which lands at (-48, -18, -48) once scaled by 2 and
        // shifted by half the size.
        const Vec3 cell(index % k_CellsPerSide, index / k_CellsPerFloor, index / k_CellsPerSide % k_CellsPerSide);
        SceneObject& object = model.CreateChild("Instance");
        object.SetLocal({cell * k_CellSize - halfSize, AngleAxis(90.0f * static_cast<float>(random() % 4), k_Up)});
        // About 30,000 instances pick one of the shared meshes; the others each get a mesh of
        // their own, which the renderer cannot draw together with another's.
        MeshPtr mesh = unit(random) < k_ShareOfShared ? meshes[random() % k_SharedMeshes] : MakeAssembly(random);
        object.Add<MeshVisual>(std::move(mesh), materials[random() % k_Materials]);
    }
    return glm::length(halfSize);
}

double TimeFrame(Renderer& renderer) {
    const auto start = std::chrono::steady_clock::now();
    renderer.DrawFrame();
    // GL may return before the drawing is done. Waiting here counts that work in this frame and
    // keeps it out of the next sample.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Puts the camera at one of the places of an orbit from which the whole model is in view.
void PlaceOnOrbit(Camera& camera, float radius, int step) {
    // At this distance the model's bounding sphere just touches the cone of view: a radius of 73.5
    // and a field of view of 60 degrees give 147. The orbit circles the origin, so the model has
    // to be centred there.
    const float distance = radius / std::sin(camera.fieldOfView * k_DegreesToRadians / 2);
    const Quat rotation = FromEuler({25, 360.0f * static_cast<float>(step) / k_OrbitFrames, 0});
    camera.Owner().SetPose(rotation * Vec3(0, 0, -distance), rotation);
}

/// Calls `frame` at each place of the orbit, after a call to warm up.
template <typename Frame>
std::vector<double> Orbit(Camera& camera, float radius, Frame frame) {
    std::vector<double> samples;
    // One call more than there are places. Step 24 is a full turn and repeats step 0, whose sample
    // is dropped below, so 24 different places remain.
    for (int step = 0; step <= k_OrbitFrames; ++step) {
        PlaceOnOrbit(camera, radius, step);
        samples.push_back(frame());
    }
    samples.erase(samples.begin());
    return samples;
}

/// Switches the scene's own drawing off and the pre-merged copy on, for as long as it lives.
struct FloorShown {
    FloorShown(Camera& camera, PreMergedFloor& floor) : camera(camera), shown(floor.Show()) {
        camera.layers = 0;
        camera.backdrop = Backdrop::Color;
    }
    // These are fixed values, not the ones found on entry, so the camera is expected to start with
    // all layers and the sky.
    ~FloorShown() {
        camera.layers = k_AllLayers;
        camera.backdrop = Backdrop::Sky;
    }
    FloorShown(const FloorShown&) = delete;

    Camera& camera;
    Subscription shown;
};

} // namespace

std::vector<Figure> MeasureRenderer(const std::filesystem::path& pictures) {
    const Window window({.offscreen = true});
    Scene scene;
    Renderer& renderer = scene.System<Renderer>();
    RenderSettings& settings = scene.System<RenderSettings>();
    settings.screenSize = window.PixelSize();
    settings.SetQualityIndex(0);

    Light& sun = scene.Create("Sun").Add<Light>(LightType::Directional);
    sun.shadows = LightShadows::Soft;
    sun.Owner().SetRotation(FromEuler({50, 30, 0}));
    Camera& camera = scene.Create("Camera").Add<Camera>();
    const float radius = BuildModel(scene);
    PreMergedFloor floor(scene);
    if (!pictures.empty()) {
        std::filesystem::create_directories(pictures);
        PlaceOnOrbit(camera, radius, 0);
        ReplaceFile(pictures / "renderer.png", EncodePng(renderer.CaptureFrame()));
        const FloorShown shown(camera, floor);
        ReplaceFile(pictures / "floor.png", EncodePng(renderer.CaptureFrame()));
    }

    // The two take turns, so that a busy machine slows both alike.
    std::vector<double> floorTimes;
    // The scene's frame is timed before FloorShown exists, and the scope's end restores the camera
    // for the next place. Each ratio therefore compares two frames from the same pose: 11 ms over
    // 10 ms gives 1.1, within the limit of 1.15.
    const std::vector<double> ratios = Orbit(camera, radius, [&] {
        const double time = TimeFrame(renderer);
        const FloorShown shown(camera, floor);
        floorTimes.push_back(TimeFrame(renderer));
        return time / floorTimes.back();
    });

    std::vector<Figure> figures{{"renderer_vs_floor", Median(ratios), 1.15},
                                {"renderer_million_triangles", static_cast<double>(floor.TriangleCount()) / 1e6},
                                {"renderer_floor_ms", Median(floorTimes)}};
    // This comes after the comparison with the floor, which needs level 0; the loop leaves the
    // last level set.
    for (int level = 0; level < std::ssize(k_QualityLevels); ++level) {
        settings.SetQualityIndex(level);
        const double time = Median(Orbit(camera, radius, [&] { return TimeFrame(renderer); }));
        figures.push_back({"renderer_" + ToLowerAscii(settings.Quality().name) + "_ms", time});
    }
    return figures;
}

} // namespace Quarn
