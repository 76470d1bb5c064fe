/*
 * Supplies the step tables of two placements: a small model set on a surface, and a full-size
 * model lined up with a view chosen beforehand. Handlers send the store the toolbar, tools, status
 * text and visibility that suit a step, and steer the raycaster alongside. In both, finding the
 * floor turns scanning on and lets the flow judge the OK button, and arriving forward at the
 * confirmation places the model before scanning goes off. The starting steps end by calling Next,
 * so the user never rests on them.
 */
#include "navigation/ar/TableTopInstructionUI.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/scene/SceneObject.h"
#include "navigation/ar/Raycaster.h"

namespace Quarn {
namespace {

void Send(ActionTypes type, ActionData data = {}) {
    Dispatcher::Dispatch(type, std::move(data));
}

// Changes one field in a copy of the store's annotation data and sends the whole back, so the
// other options survive.
void SetAnnotationTool(AnnotationUIData::ToolState state) {
    AnnotationUIData annotations = UIStateManager::current().externalToolStateData().annotationUIData;
    annotations.toolState = state;
    Send(ActionTypes::SetAnnotationUIToolOptions, annotations);
}

} // namespace

// An entry holds the step's number, its handlers for arriving forward and back, and its
// validations. The validation lists are empty, so Next is never held up here.
std::map<int, InstructionUIStep> TableTopInstructionUI::BuildSteps() {
    return {
        {Init, {Init, [this] { Start(); }, nullptr, {}}},
        {FindTheFloor, {FindTheFloor, [this] { FindTheFloorStep(); }, [this] { FindTheFloorStep(); }, {}}},
        {ConfirmPlacement,
         {ConfirmPlacement,
          [this] {
              // Placing belongs to the way forward; coming back from the finished state leaves the
              // model where it was put.
              if (Raycaster* raycaster = GetRaycaster())
                  raycaster->PlaceObject();
              ConfirmPlacementStep();
          },
          [this] {
              // A dialog opened after completion would otherwise stay over the confirmation.
              Send(ActionTypes::OpenDialog, DialogType::None);
              ConfirmPlacementStep();
          },
          {}}},
        {OnBoardingComplete, {OnBoardingComplete, [this] { Complete(); }, nullptr, {}}},
    };
}

void TableTopInstructionUI::Start() {
    // Tells Reset that the annotation tool has been taken away below and may have to be given
    // back.
    m_Started = true;
    Send(ActionTypes::ShowModel, false);
    Send(ActionTypes::SetInstructionUIState, InstructionUIState::Init);
    // From here the store knows this flow as the current one, which is how a tap seen by the
    // raycaster gets to Next.
    Send(ActionTypes::SetInstructionUI, std::static_pointer_cast<IInstructionUI>(shared_from_this()));
    Send(ActionTypes::EnableAR, true);
    NavigationState locked = UIStateManager::current().stateData().navigationState;
    locked.EnableAllNavigation(false);
    locked.showScaleReference = true;
    // Clears the last target and the announced validity, so the new scan reports its first result.
    if (Raycaster* raycaster = GetRaycaster())
        raycaster->Reset();
    Send(ActionTypes::SetPlacementRules, PlacementRule::TableTopPlacementRule);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARInstructionSidebar);
    Send(ActionTypes::SetModelScale, ArchitectureScale::OneToOneHundred);
    Send(ActionTypes::SetNavigationState, locked);
    Send(ActionTypes::SetStatusInstructionMode, true);
    Send(ActionTypes::ClearStatus);
    SetSettingsTools(false, false, false);
    Send(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
    SetAnnotationTool(AnnotationUIData::ToolState::NotAvailable);
    Next();
}

// Serves both directions, so it sets up again whatever the confirmation step changed: scanning,
// the box and the tools.
void TableTopInstructionUI::FindTheFloorStep() {
    Send(ActionTypes::SetPlacementRules, PlacementRule::TableTopPlacementRule);
    Status(k_FindTheFloorText);
    if (Raycaster* raycaster = GetRaycaster())
        raycaster->activeScanning = true;
    Send(ActionTypes::ShowBoundingBoxModel, false);
    // With validator set, the store receives this flow as judge of the OK button, and
    // ButtonValidate below gives the answer.
    Tools({.ok = true, .validator = true});
}

// With scanning off the cursor stays at the chosen spot and taps are dropped. The bounding box
// stands in for the model while the user scales and rotates.
void TableTopInstructionUI::ConfirmPlacementStep() {
    ShowPlacementRules(false);
    if (Raycaster* raycaster = GetRaycaster())
        raycaster->activeScanning = false;
    Send(ActionTypes::ShowBoundingBoxModel, true);
    Send(ActionTypes::ShowModel, false);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARInstructionSidebar);
    Status(k_ConfirmPlacementText);
    Tools({.previousStep = true, .ok = true, .cancel = true, .scale = true, .rotate = true});
    SetSettingsTools(false, false, false);
}

void TableTopInstructionUI::Complete() {
    // The annotation tool is given back at the end of this step, so a later Reset has nothing to
    // restore.
    m_Started = false;
    Send(ActionTypes::SetStatusInstructionMode, false);
    Send(ActionTypes::ClearStatus);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARSidebar);
    Send(ActionTypes::ShowModel, true);
    Send(ActionTypes::ShowBoundingBoxModel, false);
    Send(ActionTypes::SetInstructionUIState, InstructionUIState::Completed);
    Tools({.selection = true, .previousStep = true, .ok = true, .cancel = true, .scale = true});
    SetSettingsTools(true, true, false);
    SetAnnotationTool(AnnotationUIData::ToolState::Off);
}

// Turning and scaling are offered while confirming, so that is the step where they are undone,
// back to no rotation and 1:100. The cancel itself is acknowledged in any step.
void TableTopInstructionUI::Cancel() {
    if (m_Step == ConfirmPlacement) {
        if (Raycaster* raycaster = GetRaycaster())
            raycaster->ResetTransformation();
    }
    Soon(AcknowledgeCancel());
}

void TableTopInstructionUI::Reset() {
    // Leaving AR before the end must not leave the annotation button dead. The store is busy with the action that
    // brought us here, so this waits a frame.
    if (!std::exchange(m_Started, false))
        return;
    // The routine captures nothing, so the flow may be gone when it resumes. It checks the tool
    // again after the wait, to leave alone a state that something else has set by then.
    Soon([]() -> Routine {
        co_await NextFrame{};
        if (UIStateManager::current().externalToolStateData().annotationUIData.toolState ==
            AnnotationUIData::ToolState::NotAvailable)
            SetAnnotationTool(AnnotationUIData::ToolState::Off);
    }());
}

// Asks the raycaster directly, since the store learns of a change a frame later.
bool TableTopInstructionUI::ButtonValidate() {
    const Raycaster* raycaster = GetRaycaster();
    return m_Step == FindTheFloor && raycaster && raycaster->ValidTarget();
}

// The three lambdas hold what arriving forward and back have in common. Handlers take copies of
// them, because the locals end with this function while the table lives on.
std::map<int, InstructionUIStep> ViewBasedInstructionUI::BuildSteps() {
    const auto alignModelView = [this] {
        ShowPlacementRules(false);
        Raycaster* raycaster = GetRaycaster();
        if (raycaster) {
            // Also ends the view-based mode left from an earlier round; scanning has to be
            // switched off separately.
            raycaster->Reset();
            raycaster->activeScanning = false;
            raycaster->DisableCursor();
        }
        Status(k_AlignModelViewText);
        Send(ActionTypes::SetActiveToolbar, ToolbarType::ARModelAlignSidebar);
        Tools({.navigation = true, .ok = true});
        // The user moves freely in this step to choose the view that the model will later be
        // matched to.
        LockNavigation(false);
        SetSettingsTools(true, true, false);
    };
    const auto findTheFloor = [this] {
        LockNavigation(true);
        Send(ActionTypes::SetActiveToolbar, ToolbarType::ARInstructionSidebar);
        Status(k_FindTheFloorText);
        Send(ActionTypes::ShowBoundingBoxModel, false);
        ShowPlacementRules(true);
        if (Raycaster* raycaster = GetRaycaster()) {
            raycaster->activeScanning = true;
            // Stops the lining up that the confirmation step turned on, so the model does not
            // follow the device while a new spot is sought.
            raycaster->SetViewBasedPlaceMode(false);
        }
        Tools({.previousStep = true, .ok = true, .validator = true});
        SetSettingsTools(false, false, false);
    };
    const auto confirmPlacement = [this] {
        ShowPlacementRules(false);
        if (Raycaster* raycaster = GetRaycaster()) {
            raycaster->activeScanning = false;
            // From here each raycaster update lines the model up again, so it keeps the chosen
            // view as the device moves.
            raycaster->SetViewBasedPlaceMode(true);
        }
        Tools({.previousStep = true, .ok = true});
        Send(ActionTypes::SetActiveToolbar, ToolbarType::ARInstructionSidebar);
        Send(ActionTypes::ShowBoundingBoxModel, true);
        Send(ActionTypes::ShowModel, false);
        Status(k_ConfirmPlacementText);
        SetSettingsTools(false, false, false);
    };
    return {
        {Init,
         {Init,
          [this] {
              // Unlike the table-top start, this one keeps AR off and shows the model at 1:1,
              // because the view is chosen first.
              Send(ActionTypes::ShowModel, true);
              Send(ActionTypes::SetInstructionUIState, InstructionUIState::Init);
              Send(ActionTypes::SetInstructionUI, std::static_pointer_cast<IInstructionUI>(shared_from_this()));
              Send(ActionTypes::EnableAR, false);
              Send(ActionTypes::SetStatusInstructionMode, true);
              if (Raycaster* raycaster = GetRaycaster())
                  raycaster->Reset();
              Send(ActionTypes::SetModelScale, ArchitectureScale::OneToOne);
              Send(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
              Next();
          },
          nullptr,
          {}}},
        {AlignModelView,
         {AlignModelView,
          alignModelView,
          [alignModelView] {
              // Coming back from the floor search AR is still on; on the way forward the starting
              // step has already turned it off.
              Send(ActionTypes::EnableAR, false);
              alignModelView();
          },
          {}}},
        {FindTheFloor,
         {FindTheFloor,
          [this, findTheFloor] {
              // The view is remembered before AR is enabled. Coming back runs findTheFloor alone,
              // so the view remembered here stays in use.
              if (Raycaster* raycaster = GetRaycaster(); raycaster && m_ViewCamera)
                  raycaster->SetViewBaseARMode(*m_ViewCamera);
              Send(ActionTypes::EnableAR, true);
              Send(ActionTypes::SetPlacementRules, PlacementRule::FloorPlacementRule);
              findTheFloor();
          },
          findTheFloor,
          {}}},
        {ConfirmPlacement,
         {ConfirmPlacement,
          [this, confirmPlacement] {
              // Placing comes first, as it works from the spot found by the scan that
              // confirmPlacement then ends.
              if (Raycaster* raycaster = GetRaycaster())
                  raycaster->PlaceObject();
              confirmPlacement();
          },
          [confirmPlacement] {
              Send(ActionTypes::OpenDialog, DialogType::None);
              confirmPlacement();
          },
          {}}},
        {OnBoardingComplete,
         {OnBoardingComplete,
          [this] {
              // Ends the lining up, so the model stays where the last update put it and the user
              // can walk around it.
              if (Raycaster* raycaster = GetRaycaster())
                  raycaster->SetViewBasedPlaceMode(false);
              Tools({.selection = true, .previousStep = true, .ok = true, .measureTool = true});
              Send(ActionTypes::SetStatusInstructionMode, false);
              Send(ActionTypes::ClearStatus);
              Send(ActionTypes::ShowModel, true);
              Send(ActionTypes::ShowBoundingBoxModel, false);
              Send(ActionTypes::SetInstructionUIState, InstructionUIState::Completed);
              Send(ActionTypes::SetActiveToolbar, ToolbarType::ARSidebar);
              SetSettingsTools(true, true, false);
          },
          nullptr,
          {}}},
    };
}

// No rotation or scaling is offered while confirming here, so there is none to undo.
void ViewBasedInstructionUI::Cancel() {
    Soon(AcknowledgeCancel());
}

bool ViewBasedInstructionUI::ButtonValidate() {
    const Raycaster* raycaster = GetRaycaster();
    return m_Step == FindTheFloor && raycaster && raycaster->ValidTarget();
}

} // namespace Quarn
