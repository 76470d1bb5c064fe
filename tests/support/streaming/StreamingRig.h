#pragma once

#include "engine/scene/Scene.h"
#include "streaming/nodes/ViewerPipelineAsset.h"
#include "streaming/pipeline/MorvanePipeline.h"
#include "streaming/pipeline/StreamRecords.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"

#include <functional>
#include <string>
#include <vector>

namespace Quarn {

class Camera;
class Light;

/// A graph that builds every instance as soon as it can: no spatial filter, limiter, boxes or filters.
std::shared_ptr<PipelineAsset> MakeDirectPipelineAsset();

/// Furnishes a scene as the viewer does for streaming: model root, camera, sun, services and pipeline. The camera
/// starts at (0, 1, -10), looking along +z.
class StreamingRig {
public:
    static constexpr float k_FrameTime = 1.0f / 60;

    /// The services' clock is the given one. Without a platform, memory never runs short.
    explicit StreamingRig(Scene& target, std::shared_ptr<PipelineAsset> asset = LoadViewerPipelineAsset(),
                          const Platform* platform = nullptr, std::shared_ptr<ITimeSource> time = SystemTime());

    void Open(const SyncModelProviderPtr& provider) { pipeline.InitializeAndRefreshPipeline(provider); }
    /// Waits for a pass that is under way, and starts the next.
    void Refresh();
    void Close() { pipeline.ShutdownPipeline(); }

    void Step(int frames = 1);
    /// Steps until the condition holds; false if it never does.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition);
    [[nodiscard]] bool RunUntilBuilt(std::size_t count);
    /// Lets the workers finish before each frame. Not for use while requests are held or a server runs in this process.
    void StepWithWorkers(int frames = 1);
    /// Enough of those frames for a small change to run its course.
    void Settle();

    /// The top objects of the instances that are built, shown or not.
    std::vector<SceneObject*> Built() const;
    /// The sorted names of the built instances, and of those among them that are active.
    std::vector<std::string> BuiltNames() const;
    std::vector<std::string> ShownNames() const;
    /// Throws when no instance of that name is built.
    SceneObject& Instance(std::string_view name) const;

    template <class Node>
    Node& GetNode() const {
        return *pipeline.pipelineAsset->GetNodes<Node>().at(0);
    }

    Scene& scene;
    SceneObject& modelRoot;
    SceneObject& objectRoot;
    SceneObject& boundingBoxRoot;
    Camera& camera;
    Light& sun;
    RuntimeMorvaneBootstrapper& bootstrapper;
    MorvanePipeline& pipeline;

    std::vector<StreamingErrorEvent> streamingErrors;

private:
    Subscription m_Errors;
};

} // namespace Quarn
