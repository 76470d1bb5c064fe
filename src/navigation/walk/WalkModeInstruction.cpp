/*
 * Leads the user through the start of walking as a sequence of four steps, each with an action for
 * arriving forward and one for arriving backward. Next, Back and Restart all go through Run, which
 * stores the step and calls its action. The actions drive the mode switcher and dispatch state
 * changes for status text, dialogs, toolbar and navigation mode. Initialize must come first, since
 * it supplies both the switcher and the step table.
 */
#include "navigation/walk/WalkModeInstruction.h"

#include "app/state/actions/Dispatcher.h"
#include "app/state/interfaces/StoreHooks.h"
#include "app/state/records/StatusMessageData.h"
#include "navigation/walk/WalkModeSwitcher.h"

namespace Quarn {
namespace {

// Starts from a copy of the current navigation state, so that dispatching the result changes the
// mode and keeps the other fields.
NavigationState WithMode(const WalkModeSwitcher& switcher, NavigationMode mode) {
    NavigationState state = switcher.State().navigationState;
    state.navigationMode = mode;
    return state;
}

} // namespace

// Every display type other than desktop gets the touch wording, here and in PlacementText.
const char* WalkModeInstruction::FindAPlaneText(DisplayType display) {
    return display == DisplayType::Desktop ? "Point and click in scene to set starting point."
                                           : "Tap on a point in scene to set starting point.";
}

const char* WalkModeInstruction::PlacementText(DisplayType display) {
    return display == DisplayType::Desktop
               ? "Walk around using arrow keys.\n Right click and drag to turn your head around.\n Press space bar to "
                 "jump."
               : "Walk around using onscreen joystick.\n Tap and drag with your second hand to turn your head around.";
}

void WalkModeInstruction::Initialize(WalkModeSwitcher& switcher) {
    m_WalkModeSwitcher = &switcher;
    m_Step = Step::Init;
    // Each entry holds the action for stepping onto it forward, then the one for stepping back
    // onto it. Going back to Rotate thus looks for a location again, and going back to Init calls
    // nothing. The actions capture this object, so the table is valid only for the instance that
    // filled it.
    m_States = {
        {Step::Init, {0, [this] { StartInstruction(); }, nullptr, {}}},
        {Step::Place, {1, [this] { FindTeleportLocation(); }, [this] { StartInstruction(); }, {}}},
        {Step::Rotate, {2, [this] { ChooseRotation(); }, [this] { FindTeleportLocation(); }, {}}},
        {Step::Complete, {3, [this] { OnComplete(); }, [this] { ChooseRotation(); }, {}}},
    };
}

void WalkModeInstruction::Run(Step step, bool forward) {
    // The step is stored before its action runs, because ChooseRotation calls Next from inside the
    // action and must count on from the new step.
    m_Step = step;
    const auto found = m_States.find(step);
    if (found == m_States.end())
        return;
    const auto& call = forward ? found->second.onNext : found->second.onBack;
    if (call)
        call();
}

void WalkModeInstruction::Next() {
    if (m_Step == Step::Complete)
        return;
    // The steps are moved through by number, so their enum values must stay consecutive and in
    // order; the check above stops at the last one.
    Run(static_cast<Step>(static_cast<int>(m_Step) + 1), true);
}

void WalkModeInstruction::Back() {
    if (m_Step == Step::Init)
        return;
    Run(static_cast<Step>(static_cast<int>(m_Step) - 1), false);
}

void WalkModeInstruction::Restart() {
    Run(Step::Init, true);
}

// Quitting comes first and the navigation mode is read only afterwards, so the check below sees
// the state as it is by then. Without a switcher, walking is still disabled, but the status and
// mode are left alone.
void WalkModeInstruction::Cancel() {
    m_Step = Step::Init;
    WalkModeSwitcher* switcher = m_WalkModeSwitcher.Get();
    if (switcher)
        switcher->OnQuitWalkMode();
    Dispatcher::Dispatch(ActionTypes::EnableWalk, false);
    // This runs a frame after walking was switched off, by then perhaps for another mode: leave that one be.
    if (!switcher || switcher->State().navigationState.navigationMode != NavigationMode::Walk)
        return;
    Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, WithMode(*switcher, NavigationMode::Orbit));
}

void WalkModeInstruction::Reset(const Vec3& offset) {
    if (m_WalkModeSwitcher)
        m_WalkModeSwitcher->ResetCamPos(offset);
}

void WalkModeInstruction::StartInstruction() {
    if (!m_WalkModeSwitcher)
        return;
    const DisplayType display = m_WalkModeSwitcher->State().display.displayType;
    Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, true);
    Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                         StatusMessageData{StatusMessageType::Instruction, FindAPlaneText(display)});
    Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
    // The state is read here, after the dispatches above, so that changes they make to it are not
    // overwritten with older values.
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, WithMode(*m_WalkModeSwitcher, NavigationMode::Walk));
}

void WalkModeInstruction::FindTeleportLocation() {
    if (m_WalkModeSwitcher)
        m_WalkModeSwitcher->Init();
    StartInstruction();
}

// Rotation asks for no input of its own and passes straight on. One Next from Place therefore runs
// through Rotate to Complete and ends in OnComplete.
void WalkModeInstruction::ChooseRotation() {
    Next();
}

// Walking is started before the toolbar changes and the movement help replaces the prompt to pick
// a point.
void WalkModeInstruction::OnComplete() {
    if (!m_WalkModeSwitcher)
        return;
    m_WalkModeSwitcher->OnWalkStart();
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::OrbitSidebar);
    Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                         StatusMessageData{StatusMessageType::Instruction,
                                           PlacementText(m_WalkModeSwitcher->State().display.displayType)});
}

WalkInstructionFactory::WalkInstructionFactory(StoreHooks& hooks) : m_Hook(hooks.walkInstructions.Attach(*this)) {}

// The new instruction has no switcher and no step table yet; until Initialize is called, Next and
// Restart find no action to run.
std::shared_ptr<IWalkInstructionUI> WalkInstructionFactory::CreateWalkInstruction() {
    return std::make_shared<WalkModeInstruction>();
}

} // namespace Quarn
