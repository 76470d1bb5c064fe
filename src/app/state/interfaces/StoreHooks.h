#pragma once

#include "app/state/interfaces/Hook.h"

namespace Quarn {

class IAnnotationsManagerFactory;
class IARSessionControl;
class ICollaborationController;
class IMatchmakerManager;
class IOrbitController;
class IPlacementRuleTemplates;
class ISunStudyTarget;
class IThumbnailController;
class IViewerMessageManager;
class IVRTeleporter;
class IWalkInstructionFactory;

/// All that the store calls in the layers above it. Each part attaches itself, as in
/// `m_Subscriptions += store.Hooks().messages.Attach(*this)`; the store skips whatever has not.
struct StoreHooks {
    // ShellInterfaces.h
    Hook<IViewerMessageManager> messages;
    Hook<IThumbnailController> thumbnails;

    // NavigationInterfaces.h
    Hook<IOrbitController> orbit;
    Hook<IWalkInstructionFactory> walkInstructions;
    Hook<IARSessionControl> arSession;
    Hook<IPlacementRuleTemplates> placementRules;
    Hook<IVRTeleporter> vrTeleporter;

    Hook<ISunStudyTarget> sunStudy;
    Hook<IAnnotationsManagerFactory> annotations;
    Hook<IMatchmakerManager> matchmaker;
    Hook<ICollaborationController> collaboration;
};

} // namespace Quarn
