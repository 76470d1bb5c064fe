/*
 * Runs a guided placement as a table of numbered steps. Initialize stores the controller and has
 * the derived flow fill the table, so it must come first; Next and Back then shift m_Step by one
 * and call the handler of the step they arrive at. Next also asks the validations of the step
 * being left. The remaining helpers are what step handlers use to send tool, navigation and status
 * changes to the store and to reach the raycaster.
 */
#include "navigation/ar/InstructionFlow.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "app/state/records/StatusMessageData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "navigation/ar/ARModeUIController.h"
#include "navigation/ar/ARSessionControl.h"
#include "navigation/ar/Raycaster.h"
#include "touch_ui/popups/PopUpManager.h"

namespace Quarn {

// Builds the table but runs no handler; the first step's onNext runs through Restart.
void InstructionFlow::Initialize(ARModeUIController& resolver) {
    m_Controller = &resolver;
    m_Step = 0;
    m_States = BuildSteps();
}

// Null until Initialize has set the controller, which is why the step handlers test the result.
Raycaster* InstructionFlow::GetRaycaster() const {
    return m_Controller ? m_Controller->GetRaycaster() : nullptr;
}

// A step number without an entry yields a default step, and the lookup adds nothing to the table.
InstructionUIStep InstructionFlow::CurrentInstructionStep() const {
    const auto found = m_States.find(m_Step);
    return found == m_States.end() ? InstructionUIStep{} : found->second;
}

bool InstructionFlow::CheckValidations(const InstructionUIStep& step) {
    for (const auto& validation : step.validations) {
        if (!validation)
            continue;
        UIStateManager& store = UIStateManager::current();
        // IsValid gets this local to write into, and what it holds after a failure is what the
        // pop-up displays.
        ModalPopupData error = store.popUpManager().GetModalPopUpData();
        if (!validation->IsValid(store.arStateData().placementStateData, error)) {
            store.popUpManager().DisplayModalPopUp(std::move(error));
            return false;
        }
    }
    return true;
}

void InstructionFlow::Next() {
    const auto current = m_States.find(m_Step);
    if (current != m_States.end() && !CheckValidations(current->second))
        return;
    const auto next = m_States.find(m_Step + 1);
    if (next == m_States.end())
        return;
    // The step number has to change before the handler runs, because a handler may call Next
    // itself, as the starting steps do to move straight on.
    m_Step = next->first;
    if (next->second.onNext)
        next->second.onNext();
}

// Going back asks no validations, and a step without onBack is still entered, silently.
void InstructionFlow::Back() {
    const auto previous = m_States.find(m_Step - 1);
    if (previous == m_States.end())
        return;
    m_Step = previous->first;
    if (previous->second.onBack)
        previous->second.onBack();
}

void InstructionFlow::Restart() {
    m_Step = 0;
    // The flow is passed as a parameter, so the coroutine frame holds a shared_ptr to it across
    // the wait. A capture would die with the temporary lambda.
    Soon([](std::shared_ptr<InstructionFlow> self) -> Routine {
        co_await NextFrame{};
        // Set again because Next or Back may have moved the step during the wait.
        self->m_Step = 0;
        if (const auto& start = self->m_States[0].onNext)
            start();
    }(shared_from_this()));
}

void InstructionFlow::Soon(Routine routine) {
    if (m_Controller)
        m_Controller->StartRoutine(std::move(routine));
}

Routine InstructionFlow::AcknowledgeCancel() {
    co_await NextFrame{};
    Dispatcher::Dispatch(ActionTypes::Cancel, false);
}

void InstructionFlow::Tools(const ARControls& c) {
    // Starts from a fresh state, so a control that the caller leaves out is switched off.
    ARToolStateData tools{.selectionEnabled = c.selection,
                          .navigationEnabled = c.navigation,
                          .previousStepEnabled = c.previousStep,
                          .okEnabled = c.ok,
                          .cancelEnabled = c.cancel,
                          .scaleEnabled = c.scale,
                          .wallIndicatorsEnabled = c.wallIndicators,
                          .anchorPointsEnabled = c.anchorPoints,
                          .arWallIndicatorsEnabled = c.arWallIndicators,
                          .arAnchorPointsEnabled = c.arAnchorPoints,
                          .rotateEnabled = c.rotate,
                          .measureToolEnabled = c.measureTool};
    if (c.validator)
        tools.okButtonValidator = std::static_pointer_cast<IUIButtonValidator>(shared_from_this());
    Dispatcher::Dispatch(ActionTypes::SetARToolState, tools);
}

void InstructionFlow::LockNavigation(bool locked) {
    NavigationState state = UIStateManager::current().stateData().navigationState;
    state.EnableAllNavigation(!locked);
    state.showScaleReference = locked;
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, state);
}

void InstructionFlow::SetSettingsTools(bool bimFilter, bool sceneOptions, bool sunStudy) {
    Dispatcher::Dispatch(ActionTypes::SetSettingsToolState, SettingsToolStateData{bimFilter, sceneOptions, sunStudy});
}

void InstructionFlow::ShowPlacementRules(bool shown) const {
    if (!m_Controller)
        return;
    // The search includes inactive objects, or surfaces hidden by an earlier call could not be
    // found and shown again.
    if (auto* rules = m_Controller->GetScene().FindComponent<PlacementRuleSurfaces>(Inactive::Include))
        rules->Owner().SetActive(shown);
}

void InstructionFlow::Status(const char* text) {
    Dispatcher::Dispatch(ActionTypes::SetStatusWithType, StatusMessageData{StatusMessageType::Instruction, text});
}

} // namespace Quarn
