/*
 * Applies dispatched actions to plain public records in place of the real store. An action arrives
 * through the dispatcher, is appended to the log, changes a record in `Apply`, and the changed
 * record is raised to its subscribers. Cases that announce their own records return early; the
 * rest share the raise of the UI state at the end.
 */
#include "navigation/tests/TestStore.h"

namespace Quarn {

TestStore::TestStore(IOrbitController* orbitController) : orbit(orbitController) {
    Dispatcher::RegisterDefaultDispatcher(m_Dispatcher);
    // The callback holds `this`, so the store must stay at one address while actions can arrive.
    m_Dispatcher.Register([this](const Payload& payload) { Apply(payload); });
}

TestStore::~TestStore() = default;

void TestStore::RaiseAll() const {
    UIStateManager::stateChanged.Raise(state);
    UIStateManager::projectStateChanged.Raise(project);
    UIStateManager::walkStateChanged.Raise(walk);
}

std::vector<ActionTypes> TestStore::Actions() const {
    std::vector<ActionTypes> types;
    for (const Payload& payload : log)
        types.push_back(payload.ActionType);
    return types;
}

const Payload* TestStore::Last(ActionTypes type) const {
    // Searches from the newest entry back. The pointer leads into `log`, so a later action or
    // `Clear` can invalidate it; null means that no such action was logged.
    for (auto payload = log.rbegin(); payload != log.rend(); ++payload) {
        if (payload->ActionType == type)
            return &*payload;
    }
    return nullptr;
}

void TestStore::Apply(const Payload& payload) {
    // Logged before the switch, so that actions without a case are recorded too.
    log.push_back(payload);
    switch (payload.ActionType) {
    case ActionTypes::SetToolState:
        state.toolState = payload.As<ToolState>();
        break;
    case ActionTypes::SetCameraOption: {
        const auto& options = payload.As<CameraOptionData>();
        // A record with a new view type changes the view alone. With Default stored, a record of
        // Top with joysticks on leaves the stored joysticks as they were; sending it again, now
        // that the view matches, stores it whole.
        if (options.cameraViewType != state.cameraOptionData.cameraViewType)
            state.cameraOptionData.cameraViewType = options.cameraViewType;
        else
            state.cameraOptionData = options;
        break;
    }
    case ActionTypes::SetJoystickOption:
        state.cameraOptionData = payload.As<CameraOptionData>();
        break;
    case ActionTypes::SetNavigationState:
        state.navigationState = payload.As<NavigationState>();
        break;
    case ActionTypes::OpenDialog:
        state.activeDialog = payload.As<DialogType>();
        break;
    case ActionTypes::FollowUser:
        state.toolState.followUserTool = {};
        break;
    case ActionTypes::ResetHomeView:
        // Without an orbit controller the camera pose stays as it is, yet both records are still
        // announced.
        if (orbit)
            project.cameraTransformInfo = orbit->ResetCamera();
        state.cameraOptionData.cameraViewType = CameraViewType::Default;
        UIStateManager::stateChanged.Raise(state);
        UIStateManager::projectStateChanged.Raise(project);
        return;
    case ActionTypes::Teleport:
        project.teleportTarget = payload.As<Vec3>();
        UIStateManager::projectStateChanged.Raise(project);
        // Announced once, so that the same point can be asked for again.
        project.teleportTarget.reset();
        return;
    case ActionTypes::FinishTeleport:
        walk.instructionUIState = InstructionUIState::Started;
        UIStateManager::walkStateChanged.Raise(walk);
        return;
    default:
        break;
    }
    UIStateManager::stateChanged.Raise(state);
}

} // namespace Quarn
