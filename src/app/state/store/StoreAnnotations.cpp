/*
 * Keeps one annotations manager alive for the open cloud project and ties its lifetime to project
 * and sign-in changes. Opening a project replaces the manager, closing disposes of it, and signing
 * in or out only changes the token that the next manager will be created with.
 */
#include "app/state/AnnotationsUtils.h"
#include "app/state/store/StoreParts.h"
#include "platform/Log.h"
#include "streaming/nodes/tracker/ObjectTrackerNode.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "syncmodel/remote/LocaleUtils.h"

namespace Quarn {

void UIStateManager::Parts::AwakeAnnotations() {
    projectClosedWatch = store.projectStateChanged.Subscribe([this](const UIProjectStateData& state) {
        if (!state.HasOpenProject())
            OnProjectClosed();
    });
}

void UIStateManager::Parts::DestroyAnnotations() {
    // The watch goes first, so no project state change can call back in during teardown. Signing
    // out leaves the manager in place, hence the separate close.
    projectClosedWatch.Reset();
    OnUserLogout();
    OnProjectClosed();
}

void UIStateManager::Parts::OnProjectOpenedAnnotation(const RuntimeProjectPtr& opened) {
    if (!useActorSystem) {
        const ViewerMorvanePipeline* pipeline = services.pipeline.Get();
        const auto* node = pipeline ? pipeline->TryGetNode<ObjectTrackerNode>() : nullptr;
        if (node && node->processor)
            objectTracker = node->processor;
        else if (!pipeline || !pipeline->IsConnecting())
            Log::Error("Annotations needs access to the ObjectTrackerNode and it doesn't exist.");
    }

    const auto [serverId, ignored] = AnnotationsUtils::SplitServerProjectId(opened->serverProjectId());
    const std::string& projectId = opened->projectId();
    // Opening the same project again keeps the running manager; any other project first disposes
    // of the old one.
    if (serverId == annotationServerId && projectId == annotationProjectId)
        return;
    OnProjectClosed();
    if (!AnnotationsUtils::IsCloudProject(serverId) || !hooks.annotations)
        return;

    annotationServerId = serverId;
    annotationProjectId = projectId;
    const auto& addresses = services.platform.settings.annotations;
    const bool staging =
        LocaleUtils(services.platform).GetEnvironmentInfo().cloudEnvironment == CloudEnvironment::Staging;
    // Both callbacks capture this, and getData hands out a reference to the store's own data, so
    // the manager must not outlive these parts.
    annotationManager = hooks.annotations->CreateAnnotationsManager({
        .serviceAddress = staging ? addresses.stagingAddress : addresses.productionAddress,
        .serverId = serverId,
        .projectId = projectId,
        .token = userToken,
        .getData = [this]() -> AnnotationData& { return annotations; },
        .dataChanged = [this] { store.ForceSendAnnotationChangedEvent(); },
    });
}

void UIStateManager::Parts::OnProjectClosed() {
    annotationServerId.clear();
    annotationProjectId.clear();
    // Moving the pointer out empties the member before Dispose runs, so a repeated close finds
    // nothing to dispose of.
    if (auto manager = std::move(annotationManager))
        manager->Dispose();
}

void UIStateManager::Parts::OnUserLogin(const QuarnUser& user) {
    userToken = user.AccessToken;
}

void UIStateManager::Parts::OnUserLogout() {
    userToken.clear();
}

} // namespace Quarn
