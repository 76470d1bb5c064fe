#pragma once

#include "core/Handle.h"
#include "core/TimeSource.h"
#include "platform/Platform.h"

namespace Quarn {

class LinkSharingManager;
class LoginManager;
class MorvanePipelineFactory;
class PopUpManager;
class ProjectServer;
class RuntimeMorvaneBootstrapper;
class SceneObject;
class ViewerMorvanePipeline;

/// All that the store works with in the layers below it.
struct StoreServices {
    Platform platform;
    std::shared_ptr<ITimeSource> time = SystemTime();

    Handle<ProjectServer> projectServer;
    Handle<MorvanePipelineFactory> pipelineFactory;
    Handle<LoginManager> loginManager;
    Handle<LinkSharingManager> linkSharingManager;
    Handle<ViewerMorvanePipeline> pipeline;
    /// The host of the actor path, which is taken when its switch is on.
    Handle<RuntimeMorvaneBootstrapper> bootstrapper;
    Handle<PopUpManager> popUpManager;

    /// What AR moves and scales. The other two are its children.
    Handle<SceneObject> placementRoot;
    Handle<SceneObject> modelRoot;
    Handle<SceneObject> boundingBoxRoot;

    bool supportsAsyncGPUReadback = true;
    /// How long the streaming indicator stays after the last sign of progress, in seconds.
    float waitingDelayToCloseStreamIndicator = 1;
};

} // namespace Quarn
