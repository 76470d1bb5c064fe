/*
 * Guides the user through fitting a model to a room by matching one corner: a floor and two walls
 * are picked on the model, then their counterparts are found in AR. BuildSteps pairs the steps
 * with forward and backward handlers. Forward handlers store the previous step's pick before
 * preparing their own tools; backward handlers mostly destroy a stored pick so that it can be made
 * again. The picks live as cloned planes in the store's placement state, from which both corners
 * are computed and the model is finally aligned. Two flags record whether the corners were found
 * and gate the OK button.
 */
#include "navigation/ar/WallBasedInstructionUI.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "navigation/ar/PlacementTarget.h"
#include "navigation/ar/Raycaster.h"
#include "navigation/ar/ViewerSceneObjectExtension.h"
#include "navigation/ar/WallCorner.h"
#include "streaming/picking/PlaneSelectionContext.h"
#include "streaming/picking/SpatialOrientedPlaneSelector.h"
#include "touch_ui/popups/PopUpData.h"

namespace Quarn {
namespace {

using Field = Handle<SceneObject> ARPlacementStateData::*;

// Actions that carry no payload, such as ClearStatus, use the default empty data.
void Send(ActionTypes type, ActionData data = {}) {
    Dispatcher::Dispatch(type, std::move(data));
}

UIStateManager& Store() {
    return UIStateManager::current();
}

// Returns a copy. Changes to it have no effect until it is sent back with SetPlacementState, so
// callers read, edit and send the whole record; an edit that starts from an older copy would
// overwrite newer fields.
ARPlacementStateData CurrentPlacement() {
    return Store().arStateData().placementStateData;
}

// Accepts an empty handle, so callers can pass a placement field that has not been filled yet.
const PlaneSelectionContext* ContextOf(const Handle<SceneObject>& object) {
    return object ? object->Find<PlaneSelectionContext>() : nullptr;
}

// The planes kept from the model are made by ClonePlaneSurface and carry a single entry, so for
// them the first entry is also the last picked face. The pointer refers into the object's own list
// and must not be used after that object is destroyed.
const PlaneSelectionContext::SelectionContext* FirstEntry(const Handle<SceneObject>& object) {
    const PlaneSelectionContext* context = ContextOf(object);
    return context && !context->SelectionContextList.empty() ? &context->SelectionContextList.front() : nullptr;
}

// Vertical extent of the world bounds, or 0 when the object or its visual is missing, so a missing
// wall never wins the maximum taken for the beam height.
float RendererHeight(const Handle<SceneObject>& object) {
    const MeshVisual* visual = object ? object->Find<MeshVisual>() : nullptr;
    return visual ? visual->WorldBounds().Size().y : 0;
}

/// Deselects by the user's own selection record, so that its outline goes too.
void ClearSelection() {
    // Starts from the current record and replaces just the list and the index, so its other fields
    // are sent back unchanged.
    ObjectSelectionInfo none = Store().projectStateData().objectSelectionInfo;
    none.selectedObjects = SharedList<Handle<SceneObject>>(std::vector<Handle<SceneObject>>{});
    none.currentIndex = 0;
    Send(ActionTypes::SelectObjects, none);
}

// Fills in the popup and returns false, so a failing check can report and leave in one return
// statement.
bool Fail(ModalPopupData& error, const char* title, const char* text) {
    error.title = title;
    error.text = text;
    return false;
}

MaterialPtr Translucent(const Color& color) {
    MaterialPtr material = Material::Create("Unlit/Transparent");
    material->SetColor("_Color", color);
    return material;
}

} // namespace

// Checks the two stored model walls in order and stops at the first failure, so the popup
// describes that wall. A wall not chosen yet passes, which lets the same rule serve the first wall
// step, when the second is still empty.
bool WallSizeValidation::IsValid(const ARPlacementStateData& placement, ModalPopupData& error) const {
    const auto check = [&](const Handle<SceneObject>& wall, const char* noRenderer, const char* tooSmall) {
        if (!wall)
            return true;
        const MeshVisual* visual = wall->Find<MeshVisual>();
        if (!visual)
            return Fail(error, "Placement Error", noRenderer);
        // The measure is the diagonal of the world bounds, not the width or the height. With a
        // minimum of 1, a wall of 0.9 by 0.9 passes at about 1.27, while one of 0.3 by 0.4 fails
        // at 0.5.
        if (glm::length(visual->WorldBounds().Size()) < minBoundsMagnitude)
            return Fail(error, "Placement Error", tooSmall);
        return true;
    };
    return check(placement.firstSelectedPlane, "First placement plane does not have a renderer.",
                 "First placement plane model is too small.") &&
           check(placement.secondSelectedPlane, "Second placement plane does not have a renderer.",
                 "Second placement plane model is too small.");
}

// Compares the live selection with the stored first wall, because the second wall is copied into
// the placement state only on entering ConfirmAnchorPoint. The early returns run from the
// selection to the stored plane, and both context lists are known to be non-empty before
// LastContext is called.
bool ParallelWallValidation::IsValid(const ARPlacementStateData& placement, ModalPopupData& error) const {
    SceneObject* selected = Store().projectStateData().objectSelectionInfo.CurrentSelectedObject();
    if (!selected)
        return Fail(error, "Selection Error", "Select a wall before changing to the next step.");
    const auto* candidate = selected->Find<PlaneSelectionContext>();
    if (!candidate || candidate->SelectionContextList.empty())
        return Fail(error, "Selection Error", "Selected object does not have a Plane Selection Context.");
    if (!placement.firstSelectedPlane)
        return Fail(error, "Placement Error", "Placement State does not have a first plane selected.");
    const PlaneSelectionContext* first = ContextOf(placement.firstSelectedPlane);
    if (!first || first->SelectionContextList.empty())
        return Fail(error, "Placement Error", "First placement plane does not have a Plane Selection Context.");
    if (!ArePerpendicularWalls(candidate->LastContext().SelectedPlane.normal, first->LastContext().SelectedPlane.normal,
                               minPlaneNormalDot))
        return Fail(error, "Placement Error", "Selected plane is not perpendicular to first plane.");
    return true;
}

// One selector serves the floor and both wall picks, with its orientation changed between them.
// The two materials are likewise created once and shared by the plane copies, so a change to
// either shows on every copy that uses it.
WallBasedInstructionUI::WallBasedInstructionUI()
    : m_PlaneSelector(std::make_shared<SpatialOrientedPlaneSelector>()),
      m_PlaneSelectionMaterial(Translucent({0.16f, 0.5f, 1, 0.45f})),
      m_FloorSelectionMaterial(Translucent({0.3f, 0.85f, 0.55f, 0.4f})) {}

WallBasedInstructionUI::~WallBasedInstructionUI() = default;

// Builds the step table, keyed by the step's enum value. Where a forward handler keeps a pick, it
// must do so before its step is prepared, since the preparation clears the selection or resets the
// raycaster. The handlers capture `this`, so they must not be called once this object is gone.
std::map<int, InstructionUIStep> WallBasedInstructionUI::BuildSteps() {
    const auto wallSize = std::make_shared<const WallSizeValidation>(1.0f);
    const auto perpendicular = std::make_shared<const ParallelWallValidation>(0.3f);
    const auto step = [](Step index, std::function<void()> onNext, std::function<void()> onBack,
                         std::vector<std::shared_ptr<const IPlacementValidation>> validations = {}) {
        return std::pair{static_cast<int>(index),
                         InstructionUIStep{index, std::move(onNext), std::move(onBack), std::move(validations)}};
    };
    return {
        step(
            Init, [this] { Start(); }, nullptr),
        step(
            AlignModelView, [this] { AlignModelViewStep(); }, [this] { AlignModelViewStep(); }),
        step(
            FindModelFloor, [this] { FindModelFloorStep(); },
            [this] {
                Drop(&ARPlacementStateData::modelFloor);
                FindModelFloorStep();
            }),
        step(
            FindFirstWall,
            [this] {
                // The floor has to be copied first: FindWallStep clears the selection that
                // KeepModelPlane reads.
                KeepModelPlane(&ARPlacementStateData::modelFloor, "modelFloor", true);
                FindWallStep(FindFirstWall);
            },
            [this] {
                Tools({.previousStep = true, .ok = true, .wallIndicators = true, .validator = true});
                Drop(&ARPlacementStateData::firstSelectedPlane);
                FindWallStep(FindFirstWall);
            },
            {wallSize}),
        step(
            FindSecondWall,
            [this] {
                KeepModelPlane(&ARPlacementStateData::firstSelectedPlane, "firstWall", false);
                FindWallStep(FindSecondWall);
            },
            [this] {
                // The corner depends on the second wall, so going back to choose that wall again
                // also withdraws the location and the flag. The flag is needed as well because a
                // zero location could be a real corner.
                ARPlacementStateData placement = CurrentPlacement();
                placement.modelPlacementLocation = Vec3(0);
                m_ModelCornerFound = false;
                Send(ActionTypes::SetPlacementState, placement);
                Tools({.previousStep = true, .ok = true, .wallIndicators = true, .validator = true});
                Drop(&ARPlacementStateData::secondSelectedPlane);
                FindWallStep(FindSecondWall);
            },
            {wallSize, perpendicular}),
        step(
            ConfirmAnchorPoint,
            [this] {
                // Computing comes first because ConfirmCorner clears the selection that holds the
                // second wall. The backward handler does not compute again: the three model planes
                // are still stored, and the flag keeps its value from the forward pass.
                KeepWallBAndComputeCorner();
                ConfirmCorner();
            },
            [this] {
                BackToThe3DView();
                ConfirmCorner();
                SetSettingsTools(true, true, false);
            }),
        step(
            FindTheFloor,
            [this] {
                // AR is switched on only when moving forward. Coming back from the first AR wall
                // the session is already running, so that handler just drops the floor and repeats
                // the search.
                EnterAR();
                FindARFloor();
            },
            [this] {
                Drop(&ARPlacementStateData::arFloor);
                FindARFloor();
            }),
        step(
            FindFirstARWall,
            [this] {
                // The plane is read from the raycaster's last target, so it is kept before
                // FindARWall resets the raycaster.
                KeepARPlane(&ARPlacementStateData::arFloor, "arFloor", false);
                FindARWall(FindFirstARWall);
            },
            [this] {
                Drop(&ARPlacementStateData::firstARSelectedPlane);
                FindARWall(FindFirstARWall);
            }),
        step(
            FindSecondARWall,
            [this] {
                // The true flag makes the first AR wall the source of the alignment direction, as
                // the counterpart of the first model wall used in Complete.
                KeepARPlane(&ARPlacementStateData::firstARSelectedPlane, "arFirstWall", true);
                FindARWall(FindSecondARWall);
            },
            [this] {
                Drop(&ARPlacementStateData::secondARSelectedPlane);
                FindARWall(FindSecondARWall);
            }),
        step(
            ConfirmARAnchorPoint,
            [this] {
                // The second wall must be in the placement state before ConfirmARCorner reads all
                // three planes from it.
                KeepARPlane(&ARPlacementStateData::secondARSelectedPlane, "arSecondWall", false);
                ConfirmARCorner();
            },
            [this] {
                BackFromPlacement();
                ConfirmARCorner();
            }),
        step(
            OnBoardingComplete, [this] { Complete(); }, nullptr),
    };
}

// Edits a copy of the tool state so that its other fields keep their values.
void WallBasedInstructionUI::SetTool(ToolType tool) {
    ToolState tools = Store().stateData().toolState;
    tools.activeTool = tool;
    Send(ActionTypes::SetToolState, tools);
}

// Destroys the object that a placement field refers to, at once, and does nothing when the field
// is empty. The field is passed as a member pointer, so one function serves the model planes and
// the AR planes alike. The placement state itself is not sent again here.
void WallBasedInstructionUI::Drop(Field field) {
    if (SceneObject* object = (CurrentPlacement().*field).Get())
        object->DestroyNow();
}

// Puts the flow and the shared state back to a known start: no corner found, model shown, AR off
// and scale one to one. It ends by calling Next itself, as ButtonValidate refuses OK during Init.
void WallBasedInstructionUI::Start() {
    m_ModelCornerFound = false;
    m_ARCornerFound = false;
    Send(ActionTypes::ShowModel, true);
    Send(ActionTypes::SetInstructionUIState, InstructionUIState::Init);
    // shared_from_this requires that this object is already owned by a shared_ptr, so the flow
    // cannot be started on a stack instance or from the constructor.
    Send(ActionTypes::SetInstructionUI, std::static_pointer_cast<IInstructionUI>(shared_from_this()));
    Send(ActionTypes::EnableAR, false);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARModelAlignSidebar);
    Send(ActionTypes::SetStatusInstructionMode, true);
    Send(ActionTypes::SetModelScale, ArchitectureScale::OneToOne);
    SetSettingsTools(true, true, false);
    Send(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
    Next();
}

// Stops scanning and hides the cursor, then gives the user free navigation to frame the model.
// This step is reached both from Start and by going back from the floor pick, so it sets what it
// needs instead of relying on the state before it.
void WallBasedInstructionUI::AlignModelViewStep() {
    if (Raycaster* raycaster = GetRaycaster()) {
        raycaster->Reset();
        raycaster->activeScanning = false;
        raycaster->DisableCursor();
    }
    SetTool(ToolType::OrbitTool);
    Tools({.navigation = true, .ok = true, .validator = true});
    Status(k_Texts[AlignModelView]);
    NavigationState state = Store().stateData().navigationState;
    state.EnableAllNavigation(true);
    state.showScaleReference = false;
    Send(ActionTypes::SetNavigationState, state);
}

void WallBasedInstructionUI::FindModelFloorStep() {
    ClearSelection();
    // Going back from the first wall leaves the shared selector set to vertical faces, so the
    // orientation is set again on each entry.
    m_PlaneSelector->Orientation = SpatialOrientedPlaneSelector::Alignment::HorizontalUp;
    Send(ActionTypes::SetObjectPicker, std::static_pointer_cast<SpatialSelector>(m_PlaneSelector));
    Tools({.selection = true, .previousStep = true, .ok = true, .validator = true});
    SetTool(ToolType::SelectTool);
    Status(k_Texts[FindModelFloor]);
}

// Prepares either model wall pick. The old selection is cleared first; otherwise the floor or the
// first wall would still count as selected and ButtonValidate would accept OK without a new pick.
void WallBasedInstructionUI::FindWallStep(Step step) {
    ClearSelection();
    // The second wall uses the picker already set for the first one. Both ways into that step come
    // after the first wall step, and the steps between do not change the selector.
    if (step == FindFirstWall) {
        m_PlaneSelector->Orientation = SpatialOrientedPlaneSelector::Alignment::Vertical;
        Send(ActionTypes::SetObjectPicker, std::static_pointer_cast<SpatialSelector>(m_PlaneSelector));
    }
    Tools({.selection = true, .previousStep = true, .ok = true, .wallIndicators = true, .validator = true});
    SetTool(ToolType::SelectTool);
    Status(k_Texts[step]);
}

// Copies the selected face into the given placement field. Without a selection, or when the face
// cannot be cloned, it returns without touching the state, so the field keeps what it held. The
// `floor` flag chooses only the material.
void WallBasedInstructionUI::KeepModelPlane(Field field, const char* name, bool floor) {
    SceneObject* selected = Store().projectStateData().objectSelectionInfo.CurrentSelectedObject();
    SceneObject* copy = selected ? ViewerSceneObjectExtension::ClonePlaneSurface(
                                       *selected, name, floor ? m_FloorSelectionMaterial : m_PlaneSelectionMaterial)
                                 : nullptr;
    if (!copy)
        return;
    ARPlacementStateData placement = CurrentPlacement();
    placement.*field = copy;
    Send(ActionTypes::SetPlacementState, placement);
}

// Stores the second wall and finds the point where both walls meet the floor. Each plane is given
// by its normal and the point that was hit, so the corner may lie outside the faces that were
// picked. The wall, the corner and the beam height go out in a single state update.
void WallBasedInstructionUI::KeepWallBAndComputeCorner() {
    ARPlacementStateData p = CurrentPlacement();
    if (SceneObject* selected = Store().projectStateData().objectSelectionInfo.CurrentSelectedObject())
        p.secondSelectedPlane =
            ViewerSceneObjectExtension::ClonePlaneSurface(*selected, "secondWall", m_PlaneSelectionMaterial);
    const auto* floor = FirstEntry(p.modelFloor);
    const auto* wallA = FirstEntry(p.firstSelectedPlane);
    const auto* wallB = FirstEntry(p.secondSelectedPlane);
    std::optional<Vec3> corner;
    // With any of the three planes missing the corner stays empty, and OK is then refused at this
    // step.
    if (floor && wallA && wallB)
        corner = WallCorner(wallA->SelectedPlane.normal, wallA->HitPoint, wallB->SelectedPlane.normal, wallB->HitPoint,
                            floor->SelectedPlane.normal, floor->HitPoint);
    // The flag carries the result because the stored location falls back to zero, which could also
    // be a real corner.
    m_ModelCornerFound = corner.has_value();
    p.modelPlacementLocation = corner.value_or(Vec3(0));
    // The beam takes the height of the taller wall: 2.4 and 3.1 give 3.1.
    p.beamHeight = std::max(RendererHeight(p.firstSelectedPlane), RendererHeight(p.secondSelectedPlane));
    Send(ActionTypes::SetPlacementState, p);
}

void WallBasedInstructionUI::ConfirmCorner() {
    ClearSelection();
    Tools({.previousStep = true, .ok = true, .wallIndicators = true, .anchorPoints = true, .validator = true});
    SetTool(ToolType::OrbitTool);
    Status(k_Texts[ConfirmAnchorPoint]);
}

// Undoes EnterAR on the way back from the AR floor search: AR and the placement rules go off,
// navigation comes back on and the model alignment toolbar returns.
void WallBasedInstructionUI::BackToThe3DView() {
    Tools({.navigation = true,
           .previousStep = true,
           .ok = true,
           .wallIndicators = true,
           .anchorPoints = true,
           .validator = true});
    SetTool(ToolType::OrbitTool);
    if (Raycaster* raycaster = GetRaycaster())
        raycaster->Reset();
    Send(ActionTypes::EnableAR, false);
    Send(ActionTypes::SetPlacementRules, PlacementRule::None);
    NavigationState state = Store().stateData().navigationState;
    state.EnableAllNavigation(true);
    Send(ActionTypes::SetNavigationState, state);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARModelAlignSidebar);
}

// Model navigation is switched off before AR is enabled, and any open dialog is closed.
// BackToThe3DView is the counterpart and has to follow changes made here.
void WallBasedInstructionUI::EnterAR() {
    if (Raycaster* raycaster = GetRaycaster()) {
        raycaster->Reset();
        raycaster->activeScanning = true;
    }
    NavigationState state = Store().stateData().navigationState;
    state.EnableAllNavigation(false);
    Send(ActionTypes::SetNavigationState, state);
    Send(ActionTypes::EnableAR, true);
    Send(ActionTypes::OpenDialog, DialogType::None);
}

// Runs on entry from the 3D view and on return from the first AR wall, so it replaces the wall
// rule with the floor rule and turns scanning on itself.
void WallBasedInstructionUI::FindARFloor() {
    Send(ActionTypes::SetPlacementRules, PlacementRule::FloorPlacementRule);
    ShowPlacementRules(true);
    if (Raycaster* raycaster = GetRaycaster())
        raycaster->activeScanning = true;
    Send(ActionTypes::ClearStatus);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARInstructionSidebar);
    Tools({.previousStep = true, .ok = true, .validator = true});
    Status(k_Texts[FindTheFloor]);
    SetSettingsTools(false, false, false);
}

// Serves both AR walls; they differ only in the status text. Scanning is turned on again because
// ConfirmARCorner switches it off, and the user can come back from there.
void WallBasedInstructionUI::FindARWall(Step step) {
    if (Raycaster* raycaster = GetRaycaster()) {
        raycaster->Reset();
        raycaster->activeScanning = true;
    }
    Send(ActionTypes::SetPlacementRules, PlacementRule::WallPlacementRule);
    ShowPlacementRules(true);
    Tools({.previousStep = true, .ok = true, .arWallIndicators = true, .validator = true});
    Status(k_Texts[step]);
}

// Stores a copy of the plane the raycaster last hit. Without a raycaster, a target or a mesh it
// returns early and the placement state stays as it was.
void WallBasedInstructionUI::KeepARPlane(Field field, const char* name, bool alignment) {
    const Raycaster* raycaster = GetRaycaster();
    const PlacementTarget* target = raycaster ? raycaster->LastTarget() : nullptr;
    if (!target)
        return;
    const SceneObject& plane = target->Owner();
    // A null material makes CloneMeshObject keep the source's own materials, so the AR floor looks
    // as it was found while the walls get the selection tint.
    SceneObject* copy = ViewerSceneObjectExtension::CloneMeshObject(
        plane, name, field == &ARPlacementStateData::arFloor ? nullptr : m_PlaneSelectionMaterial);
    if (!copy)
        return;
    // The copy stands for the plane as found, not for its hover look.
    if (auto* visual = copy->Find<MeshVisual>())
        visual->SetEnabled(true);
    ARPlacementStateData placement = CurrentPlacement();
    placement.*field = copy;
    // The direction is read from the detected plane and not from the copy, which is a top object
    // and has no parent to ask.
    if (alignment)
        placement.arPlacementAlignment = plane.Parent() ? plane.Parent()->Forward() : plane.Up();
    Send(ActionTypes::SetPlacementState, placement);
}

// Stops scanning and computes the room corner from the three stored AR planes. Here a plane's
// normal is its up axis and its position is the point on it, unlike the model side, which uses
// picked faces. On the way back from placement the same planes are used again, so the result is
// rebuilt rather than remembered.
void WallBasedInstructionUI::ConfirmARCorner() {
    ShowPlacementRules(false);
    if (Raycaster* raycaster = GetRaycaster()) {
        raycaster->activeScanning = false;
        raycaster->DisableCursor();
    }
    ARPlacementStateData p = CurrentPlacement();
    std::optional<Vec3> corner;
    if (p.firstARSelectedPlane && p.secondARSelectedPlane && p.arFloor) {
        const SceneObject& a = *p.firstARSelectedPlane;
        const SceneObject& b = *p.secondARSelectedPlane;
        const SceneObject& f = *p.arFloor;
        corner = WallCorner(a.Up(), a.Position(), b.Up(), b.Position(), f.Up(), f.Position());
    }
    m_ARCornerFound = corner.has_value();
    p.arPlacementLocation = corner.value_or(Vec3(0));
    // From here the beam height follows the AR walls and replaces the value taken from the model
    // walls.
    p.beamHeight = std::max(RendererHeight(p.firstARSelectedPlane), RendererHeight(p.secondARSelectedPlane));
    Send(ActionTypes::SetPlacementState, p);
    // OK is asked of the flow, so that a corner that could not be found cannot be placed on.
    Tools({.previousStep = true, .ok = true, .arWallIndicators = true, .arAnchorPoints = true, .validator = true});
    Status(k_Texts[ConfirmARAnchorPoint]);
}

// Takes back what Complete did: the model is restored through the raycaster and then hidden
// together with its bounding box, so the corner can be confirmed again. The caller runs
// ConfirmARCorner afterwards to bring back its tools and text.
void WallBasedInstructionUI::BackFromPlacement() {
    Send(ActionTypes::SetStatusInstructionMode, true);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARInstructionSidebar);
    const StoreServices services = Store().Services();
    if (Raycaster* raycaster = GetRaycaster(); raycaster && services.boundingBoxRoot && services.modelRoot)
        raycaster->RestoreModel(*services.boundingBoxRoot, *services.modelRoot);
    Send(ActionTypes::ShowModel, false);
    Send(ActionTypes::ShowBoundingBoxModel, false);
}

// Places the model by giving the raycaster two matching pairs: the first model wall's normal with
// the AR alignment direction, and the model corner with the AR corner. If the raycaster, that
// wall's entry or the model is missing, the alignment is skipped, but the model is still shown and
// the toolbar still changes.
void WallBasedInstructionUI::Complete() {
    Tools({.selection = true, .previousStep = true, .ok = true, .measureTool = true});
    const ARPlacementStateData p = CurrentPlacement();
    const auto* wallA = FirstEntry(p.firstSelectedPlane);
    SceneObject* model = Store().Services().modelRoot.Get();
    if (Raycaster* raycaster = GetRaycaster(); raycaster && wallA && model)
        raycaster->AlignModelWithAnchor(*model, wallA->SelectedPlane.normal, p.arPlacementAlignment,
                                        p.modelPlacementLocation, p.arPlacementLocation);
    Send(ActionTypes::ShowModel, true);
    Send(ActionTypes::SetStatusInstructionMode, false);
    Send(ActionTypes::ClearStatus);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::ARSidebar);
    SetSettingsTools(true, true, false);
}

void WallBasedInstructionUI::Cancel() {
    Soon(AcknowledgeCancel());
}

// Restores the model only when both the bounding box root and the model root exist, since both
// handles are dereferenced. Unlike BackFromPlacement it leaves visibility, toolbar and status
// alone.
void WallBasedInstructionUI::Reset() {
    const StoreServices services = Store().Services();
    if (Raycaster* raycaster = GetRaycaster(); raycaster && services.boundingBoxRoot && services.modelRoot)
        raycaster->RestoreModel(*services.boundingBoxRoot, *services.modelRoot);
}

// Decides whether OK may be pressed in the current step. Model picks need a selection, AR picks
// need a valid raycaster target and the two confirm steps need their corner. Init and
// OnBoardingComplete fall to the default and refuse; a new step does the same until it gets a case
// here.
bool WallBasedInstructionUI::ButtonValidate() {
    const Raycaster* raycaster = GetRaycaster();
    switch (static_cast<Step>(m_Step)) {
    case AlignModelView:
        return true;
    case FindModelFloor:
    case FindFirstWall:
    case FindSecondWall:
        return Store().projectStateData().objectSelectionInfo.CurrentSelectedObject() != nullptr;
    case ConfirmAnchorPoint:
        return m_ModelCornerFound;
    case FindTheFloor:
    case FindFirstARWall:
    case FindSecondARWall:
        return raycaster && raycaster->ValidTarget();
    case ConfirmARAnchorPoint:
        return m_ARCornerFound;
    default:
        return false;
    }
}

} // namespace Quarn
