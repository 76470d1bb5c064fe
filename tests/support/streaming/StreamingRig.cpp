/*
 * Furnishes a scene for streaming and drives it frame by frame from a test. The constructor
 * creates the objects, then the services, then the pipeline that uses them, and points the
 * instance converter at `objectRoot`. Time moves only through `Step`, which the waiting and
 * settling methods call in a loop. What was built is read back from the scene itself, by looking
 * for bindings below `objectRoot`, while streaming errors collect in a list as they are announced.
 */
#include "support/streaming/StreamingRig.h"

#include "core/ThreadPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/converters/ConverterNodes.h"
#include "streaming/nodes/converters/InstanceConverterNode.h"
#include "streaming/nodes/providers/DataProviderNode.h"
#include "streaming/nodes/providers/SyncObjectInstanceProviderNode.h"
#include "streaming/nodes/streamer/ProjectStreamerNode.h"
#include "support/base/Eventually.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quarn {
namespace {

/// More than the frames that an instance takes from the manifest to the screen.
constexpr int k_SettlingFrames = 20;

// Sorting makes the result independent of the order in which instances were built. Equal names
// stay in the list as often as they occur.
std::vector<std::string> SortedNames(const std::vector<SceneObject*>& objects, Inactive inactive) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects) {
        if (object->IsActive() || inactive == Inactive::Include)
            names.push_back(object->Name());
    }
    std::ranges::sort(names);
    return names;
}

} // namespace

// The streamer's output goes to two nodes: the instance provider, and the data provider, which
// also takes the instances. From there meshes, textures and materials go to their converters, and
// the instance data goes to the builder.
std::shared_ptr<PipelineAsset> MakeDirectPipelineAsset() {
    auto asset = std::make_shared<PipelineAsset>();
    auto& streamer = asset->CreateNode<ProjectStreamerNode>();
    auto& instances = asset->CreateNode<SyncObjectInstanceProviderNode>();
    auto& data = asset->CreateNode<DataProviderNode>();
    auto& builder = asset->CreateNode<InstanceConverterNode>();
    auto& materials = asset->CreateNode<MaterialConverterNode>();
    auto& textures = asset->CreateNode<TextureConverterNode>();
    auto& meshes = asset->CreateNode<MeshConverterNode>();

    asset->CreateConnection(streamer.assetOutput, instances.input);
    asset->CreateConnection(streamer.assetOutput, data.assetInput);
    asset->CreateConnection(instances.output, data.instanceInput);
    asset->CreateConnection(data.syncMeshOutput, meshes.input);
    asset->CreateConnection(data.syncTextureOutput, textures.input);
    asset->CreateConnection(data.syncMaterialOutput, materials.input);
    asset->CreateConnection(data.instanceDataOutput, builder.input);

    // Besides the connections, nodes refer to each other directly: the builder to the mesh and
    // material converters, the material converter to the texture converter, and the data provider
    // to the streamer.
    asset->SetParam(data.hashCacheParam, streamer);
    asset->SetParam(materials.textureCacheParam, textures);
    asset->SetParam(builder.meshCacheParam, meshes);
    asset->SetParam(builder.materialCacheParam, materials);
    return asset;
}

// Members are initialised in the order of their declaration, on which this list relies: the
// pipeline needs the bootstrapper, and `streamingErrors` must exist before the subscription that
// appends to it. The handler keeps `this`, so the rig has to stay at its address.
StreamingRig::StreamingRig(Scene& target, std::shared_ptr<PipelineAsset> asset, const Platform* platform,
                           std::shared_ptr<ITimeSource> time)
    : scene(target),
      modelRoot(scene.Create("Model")),
      objectRoot(modelRoot.CreateChild("Objects")),
      boundingBoxRoot(modelRoot.CreateChild("Boxes")),
      camera(scene.Create("Camera").Add<Camera>()),
      sun(scene.Create("Sun").Add<Light>(LightType::Directional)),
      bootstrapper(scene.Create("Streaming").Add<RuntimeMorvaneBootstrapper>(platform, std::move(time))),
      pipeline(bootstrapper.Owner().Add<MorvanePipeline>(std::move(asset), &bootstrapper)),
      m_Errors(bootstrapper.Hook().services.eventHub.Subscribe<StreamingErrorEvent>(
          [this](const StreamingErrorEvent& error) { streamingErrors.push_back(error); })) {
    modelRoot.MakeSpace();
    camera.Owner().SetPosition({0, 1, -10});
    sun.Owner().SetRotation(FromEuler({50, 30, 0}));

    using namespace ViewerPipelineReferences;
    // The pipeline and the bootstrapper each hold their own table of references, so both get the
    // same entries. The graph must contain an `InstanceConverterNode`, or `GetNode` throws.
    for (ExposedReferenceLookUp* references :
         std::initializer_list<ExposedReferenceLookUp*>{&pipeline, &bootstrapper}) {
        references->SetReferenceValue(k_ModelRoot, modelRoot);
        references->SetReferenceValue(k_BoundingBoxRoot, boundingBoxRoot);
        references->SetReferenceValue(k_DirectionalLight, sun.Owner());
        GetNode<InstanceConverterNode>().SetRoot(objectRoot, *references);
    }
}

void StreamingRig::Refresh() {
    // A pass that never ends is recorded as a failure, but the next one is started all the same.
    EXPECT_TRUE(RunUntil([this] { return !pipeline.IsRefreshing(); }));
    pipeline.RefreshPipeline();
}

void StreamingRig::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        scene.Step(k_FrameTime);
}

bool StreamingRig::RunUntil(const std::function<bool()>& condition) {
    return Eventually(condition, [this] { Step(); });
}

bool StreamingRig::RunUntilBuilt(std::size_t count) {
    // The count must match exactly and includes inactive instances. Going from 3 to 5 within one
    // frame does not satisfy a wait for 4.
    return RunUntil([&] { return Built().size() == count; });
}

void StreamingRig::StepWithWorkers(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // A worker blocked by a held request never becomes idle, so this would fail after a
        // minute. The assertion leaves only this method; the caller carries on.
        ASSERT_TRUE(ThreadPool::WaitUntilIdle(std::chrono::seconds(60)));
        Step();
    }
}

void StreamingRig::Settle() {
    StepWithWorkers(k_SettlingFrames);
}

std::vector<SceneObject*> StreamingRig::Built() const {
    std::vector<SceneObject*> objects;
    for (const SyncObjectBinding* binding : objectRoot.FindAllInChildren<SyncObjectBinding>(Inactive::Include))
        objects.push_back(&binding->Owner());
    return objects;
}

std::vector<std::string> StreamingRig::BuiltNames() const {
    return SortedNames(Built(), Inactive::Include);
}

std::vector<std::string> StreamingRig::ShownNames() const {
    return SortedNames(Built(), Inactive::Skip);
}

// Finds inactive instances too. If several share the name, the first in the order of `Built` is
// returned.
SceneObject& StreamingRig::Instance(std::string_view name) const {
    for (SceneObject* object : Built()) {
        if (object->Name() == name)
            return *object;
    }
    throw MissingObjectError("No instance is named " + std::string(name));
}

} // namespace Quarn
