/*
 * Measures the distance between two points that the user places on the model, by pointer or by VR
 * hand. A tap or drag casts a ray through Pick and dispatches the anchors found as part of the
 * tool's record. The cursors are moved when that record comes back through OnExternalToolChanged,
 * and UpdateAnchors then either places a new point or moves the selected one, depending on
 * m_CreatePointOnScreen. m_AnchorsList holds the points and m_AnchorIndexToCursorObject ties each
 * to its cursor. OnUpdate lays out the label and the drag pad from these each frame, and Reset
 * empties them.
 */
#include "review_tools/measure/UIMeasureToolController.h"

#include "app/shell/input/OrphanUIController.h"
#include "app/state/UIStateManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineVisual.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/controls/Button.h"
#include "platform/Log.h"
#include "review_tools/measure/DraggableButton.h"
#include "streaming/nodes/metadata/FilterLayers.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace Quarn {
namespace {

// The scale that a cursor starts with; outside VR, OnUpdate replaces it while the cursor is shown.
constexpr float k_CursorSize = 0.06f;
/// A cursor's diameter over its distance from the camera.
constexpr float k_CursorScreenSize = 0.02f;
constexpr Color k_SelectedCursor = Color::FromBytes(32, 150, 243);
constexpr Color k_UnselectedCursor{1, 1, 1};
/// How near the right hand's ray must pass a VR cursor to take it, in metres.
constexpr float k_VRCursorReach = 0.08f;

/// Whether the ray passes within `radius` of the point, ahead of its origin.
bool PassesNear(const Ray& ray, const Vec3& point, float radius) {
    // The distance along the ray to the spot closest to the point; this needs a direction of
    // length 1. For a ray from the origin along z and the point (0.05, 0, 2) it is 2, the gap
    // squared is 0.0025, and a radius of 0.08 (0.0064) takes it.
    const float along = glm::dot(point - ray.origin, ray.direction);
    return along > 0 && LengthSquared(ray.PointAt(along) - point) <= radius * radius;
}

MaterialPtr CursorMaterial(Color color) {
    MaterialPtr material = Material::Create("Unlit/On Top");
    material->SetColor("_Color", color);
    material->SetFloat("_Shading", 1);
    return material;
}

MaterialPtr LineMaterial(float dotSpacing) {
    MaterialPtr material = Material::Create("Line/On Top");
    material->SetColor("_Color", {1, 1, 1, 1});
    material->SetFloat("_MinPixels", 3);
    material->SetFloat("_DotSpacing", dotSpacing);
    return material;
}

} // namespace

UIMeasureToolController::UIMeasureToolController(UIStateManager& store)
    : m_Store(store),
      m_SelectedCursorMaterial(CursorMaterial(k_SelectedCursor)),
      m_UnselectedCursorMaterial(CursorMaterial(k_UnselectedCursor)),
      m_PlainLineMaterial(LineMaterial(0)),
      m_DotedLineMaterial(LineMaterial(1.5f)) {
    // In the world, not below an interface object, whose layer the cameras do not draw.
    SceneObject& visuals = GetScene().Create("Measurement");
    // This tree hangs outside the component's own object and would outlive it, so the destructor
    // destroys it through this handle.
    m_Visuals = visuals;
    for (int i = 0; i < 2; ++i) {
        SceneObject& cursor = visuals.CreateChild(i == 0 ? "Cursor A" : "Cursor B");
        cursor.SetLocalScale(Vec3(k_CursorSize));
        // Cursors begin in the selected look, because a point that has just been placed is also
        // the selected one.
        m_CursorVisuals[i] = cursor.Add<MeshVisual>(Primitives::Sphere(), m_SelectedCursorMaterial);
        cursor.SetActive(false);
        m_Cursors[i] = cursor;
    }
    SceneObject& line = visuals.CreateChild("Measure Line");
    m_Line = line.Add<LineVisual>(m_PlainLineMaterial);
    line.SetActive(false);
    // Kept aside so that UseScreenCursors can bring this pair back after UseCursors has put in
    // another.
    m_ScreenCursors = m_Cursors;
    m_ScreenCursorVisuals = m_CursorVisuals;

    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { m_IsVR = state.VREnable; });
    m_Subscriptions +=
        UIStateManager::externalToolChanged.Subscribe([this](const auto& tools) { OnExternalToolChanged(tools); });
    m_Subscriptions +=
        UIStateManager::dragStateChanged.Subscribe([this](const auto& drag) { OnDragStateChanged(drag); });
    // Puts a default record in the store, deferred so that it is not dispatched from inside the
    // constructor.
    GetScene().Defer(*this, [] { Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{}); });
}

UIMeasureToolController::~UIMeasureToolController() {
    if (SceneObject* visuals = m_Visuals.Get())
        visuals->Destroy();
}

void UIMeasureToolController::SetDragPad(Widget& widget, DraggableButton& pad) {
    m_PadWidget = widget;
    widget.Owner().SetActive(false);
    m_WidgetEvents += pad.m_OnBeginDrag.Subscribe([this](const Vec3& at) { BeginDrag(Vec2(at)); });
    m_WidgetEvents += pad.m_OnDrag.Subscribe([this](const Vec3& at) { Drag(Vec2(at)); });
    m_WidgetEvents += pad.m_OnEndDrag.Subscribe([this](const Vec3& at) { EndDrag(Vec2(at)); });
}

void UIMeasureToolController::SetResetButton(Widget& widget, Button& button) {
    m_ResetButton = widget;
    // The button may be handed over after the first record has arrived, so it takes its state from
    // the remembered one; with none yet, it stays hidden.
    widget.Owner().SetActive(m_CachedMeasureToolStateData && m_CachedMeasureToolStateData->toolState);
    m_WidgetEvents += button.clicked.Subscribe([this] { Reset(); });
}

void UIMeasureToolController::UseCursors(std::array<Handle<SceneObject>, 2> cursors,
                                         std::array<Handle<MeshVisual>, 2> visuals) {
    // Reset acts on whichever cursors are current. The first call hides the old pair, and the
    // second puts the new pair into the same empty state.
    Reset();
    m_Cursors = cursors;
    m_CursorVisuals = visuals;
    Reset();
}

void UIMeasureToolController::UseScreenCursors() {
    // Without this test, a call while the screen cursors are already in use would wipe the current
    // measurement.
    if (m_Cursors == m_ScreenCursors)
        return;
    UseCursors(m_ScreenCursors, m_ScreenCursorVisuals);
}

void UIMeasureToolController::SetLabel(Widget& label, Label& text) {
    m_LabelWidget = label;
    m_LabelText = text;
    label.Owner().SetActive(false);
}

// Looks the camera up again when the remembered one is gone or inactive. The result may be null,
// so callers test it.
Camera* UIMeasureToolController::MainCamera() {
    if (!m_MainCamera || !m_MainCamera->Owner().IsActive())
        m_MainCamera = Camera::Main(GetScene());
    return m_MainCamera.Get();
}

// Marks the drag records sent from here, so that OnDragStateChanged can ignore those of other
// draggable things. It is the object's address without its low four bits, cut to an int: 0x1230
// gives 0x123.
int UIMeasureToolController::PadHash() const {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(this) >> 4);
}

bool UIMeasureToolController::IsShown(int cursor) const {
    return m_Cursors[cursor] && m_Cursors[cursor]->IsActiveSelf();
}

// Compares the material itself, so it holds only as long as the line uses the two shared materials
// made in the constructor.
bool UIMeasureToolController::IsLineDotted() const {
    return m_Line && m_Line->GetMaterial() == m_DotedLineMaterial;
}

void UIMeasureToolController::OnExternalToolChanged(const ExternalToolStateData& tools) {
    const MeasureToolStateData& record = tools.measureToolStateData;
    if (m_CachedMeasureToolStateData && *m_CachedMeasureToolStateData == record)
        return;
    // Each part of the record is compared with the remembered one before that is replaced at the
    // end. Moving the assignment up would make every comparison below find nothing new.
    const bool first = !m_CachedMeasureToolStateData;
    if (first || m_CachedMeasureToolStateData->toolState != record.toolState) {
        SubscribeInput(record.toolState);
        if (Widget* reset = m_ResetButton.Get())
            reset->Owner().SetActive(record.toolState);
        if (!record.toolState)
            Reset();
    }
    if (first || m_CachedMeasureToolStateData->selectionType != record.selectionType) {
        m_AnchorPicker->CurrentAnchorTypeSelection = record.selectionType;
        if (record.toolState)
            Reset();
    }
    const bool newList = !m_CachedMeasureToolStateData ||
                         !(m_CachedMeasureToolStateData->selectedAnchorsContext == record.selectedAnchorsContext);
    if (newList) {
        // Set by Tap: this list answers a tap and places a point. The flag is used up at once, so
        // that the next list counts as a move.
        if (m_CreatePointOnScreen) {
            m_CreatePointOnScreen = false;
            // The first free cursor: A when nothing is placed, otherwise B. Tap asks for no point
            // while both are shown.
            UpdateAnchors(record, IsShown(0) ? 1 : 0);
            if (IsShown(1))
                SetLineUI();
            // Not remembered, so that the next record with this list still counts as news.
            return;
        }
        // No cursor is named, so the anchor moves the selected point, as during a drag.
        UpdateAnchors(record, std::nullopt);
        if (IsShown(1))
            SetLineUI();
    }
    m_CachedMeasureToolStateData = record;
}

// Listens for taps and resets while the tool is on. Turning it off drops the subscriptions and
// leaves the actions enabled. Assigning to the same members when turning on replaces what was
// there, so no tap is handled twice.
void UIMeasureToolController::SubscribeInput(bool on) {
    if (!on) {
        m_Select = {};
        m_VRSelect = {};
        m_VRReset = {};
        return;
    }
    InputActionAsset& actions = GetScene().System<Input>().Actions();
    InputAction& select = actions.Find("MeasureTool/Select");
    select.SetEnabled(true);
    // A tap that lands on the interface must not also place a point on the model behind it.
    m_Select = select.performed.Subscribe([this](const ActionContext&) {
        if (!m_IsVR && !OrphanUIController::isTouchBlockedByUI())
            Tap(GetScene().System<Input>().PointerPosition());
    });
    // In VR the trigger places and takes points, and the other button takes both away.
    InputAction& vrSelect = actions.Find("VR/Select");
    vrSelect.SetEnabled(true);
    m_VRSelect = vrSelect.performed.Subscribe([this](const ActionContext&) {
        // There is no screen point in VR: TapRay uses the hand, and the cursors are tested against
        // its ray.
        if (m_IsVR)
            Tap({});
    });
    InputAction& reset = actions.Find("MeasureTool/Reset");
    reset.SetEnabled(true);
    m_VRReset = reset.performed.Subscribe([this](const ActionContext&) {
        if (m_IsVR)
            Reset();
    });
}

std::optional<Ray> UIMeasureToolController::TapRay(Vec2 screenPoint) {
    if (m_IsVR) {
        if (const SceneObject* hand = m_RightController.Get())
            return Ray{hand->Position(), hand->Forward()};
        return std::nullopt;
    }
    if (Camera* camera = MainCamera())
        return camera->ScreenRay(screenPoint);
    return std::nullopt;
}

void UIMeasureToolController::OnDragStateChanged(const DragStateData& drag) {
    // Records of other draggers are skipped without being remembered.
    if ((m_CachedDragStateData && *m_CachedDragStateData == drag) || drag.hashObjectDragged != PadHash())
        return;
    // During a drag the pad follows the pointer directly; OnUpdate corrects it when the cursor
    // ends up too far from it.
    if (!m_CachedDragStateData || m_CachedDragStateData->position != drag.position)
        m_PadPosition = Vec2(drag.position);
    // Acts on a change of phase: the line turns dotted at the start, keeps that through the
    // updates, and is plain again at the end.
    if (!m_CachedDragStateData || m_CachedDragStateData->dragState != drag.dragState) {
        if (drag.dragState == DragState::OnEnd)
            m_Line->SetMaterial(m_PlainLineMaterial);
        else if (drag.dragState == DragState::OnStart)
            m_Line->SetMaterial(m_DotedLineMaterial);
    }
    m_CachedDragStateData = drag;
}

void UIMeasureToolController::Tap(Vec2 screenPoint) {
    if (!m_CachedMeasureToolStateData || !m_CachedMeasureToolStateData->toolState)
        return;
    Camera* camera = MainCamera();
    if (!camera) {
        Log::Error("[UIMeasureToolController] active main camera not found!");
        return;
    }
    const std::optional<Ray> ray = TapRay(screenPoint);
    if (!ray)
        return;
    // With both points placed, a tap adds no third. It selects the cursor under it, or leaves none
    // selected. Cursor A is tested first and wins when both are in reach.
    if (IsShown(0) && IsShown(1)) {
        Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
        UnselectCursor();
        for (int cursor = 0; cursor < 2; ++cursor) {
            const Vec3 at = m_Cursors[cursor]->Position();
            const Vec3 onScreen = camera->WorldToScreen(at);
            // The z test rejects a cursor behind the camera, whose projection could otherwise fall
            // near the tap.
            const bool hit = m_IsVR ? PassesNear(*ray, at, k_VRCursorReach)
                                    : onScreen.z > 0 && glm::distance(Vec2(onScreen), screenPoint) <= cursorTapRadius;
            if (hit) {
                SelectCursor(cursor);
                break;
            }
        }
        return;
    }
    // Raised before the pick and the dispatch, so that it is already set when the record arrives.
    m_CreatePointOnScreen = true;
    UnselectCursor();
    SharedList<Handle<AnchorSelectionContext>> contexts;
    if (!Pick(*ray, contexts)) {
        // Nothing measurable was hit: no point comes, and the next record is no answer to this tap.
        m_CreatePointOnScreen = false;
        Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                             StatusMessageData{StatusMessageType::Instruction, m_InstructionTapOnSurface});
        return;
    }
    // A copy of the present record with a new list: the tool's other settings have to survive, or
    // the record would be taken as a change of those too.
    MeasureToolStateData record = *m_CachedMeasureToolStateData;
    record.selectedAnchorsContext = std::move(contexts);
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, record);
    Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
}

// Casts the ray and collects the contexts of the objects hit, nearest first, as the picker has
// sorted them. Objects on the layer of those dimmed by the filter highlight are passed over, so a
// point can be placed on what lies behind them. Returns false and leaves `contexts` untouched when
// nothing remains.
bool UIMeasureToolController::Pick(const Ray& ray, SharedList<Handle<AnchorSelectionContext>>& contexts) {
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, std::static_pointer_cast<SpatialSelector>(m_AnchorPicker));
    m_AnchorPicker->Pick(ray, m_Results);
    std::vector<Handle<AnchorSelectionContext>> found;
    const Layer dimmed = FilterLayers::Others(GetScene());
    for (const PickResult& result : m_Results) {
        SceneObject* object = result.object.Get();
        if (!object || object->GetLayer() == dimmed)
            continue;
        if (AnchorSelectionContext* context = object->Find<AnchorSelectionContext>())
            found.emplace_back(*context);
    }
    m_Results.clear();
    if (found.empty())
        return false;
    contexts = std::move(found);
    return true;
}

// Takes the newest anchor of the first object in the record. With a cursor given, it places a
// point there; without one, it moves the selected point.
void UIMeasureToolController::UpdateAnchors(const MeasureToolStateData& record, std::optional<int> cursor) {
    if (m_AnchorCachedRecord && *m_AnchorCachedRecord == record)
        return;
    const bool sameList =
        m_AnchorCachedRecord && m_AnchorCachedRecord->selectedAnchorsContext == record.selectedAnchorsContext;
    AnchorSelectionContext* first =
        record.selectedAnchorsContext.empty() ? nullptr : record.selectedAnchorsContext[0].Get();
    if (first && !sameList && first->LastContext()) {
        const PointAnchor anchor = first->LastContext()->selectedAnchor;
        if (cursor && m_Cursors[*cursor]) {
            const bool wasShown = IsShown(*cursor);
            PlaceCursor(*cursor, anchor);
            // A point joins the list when its cursor first appears. The first tap gives index 0
            // and the pair {0, A}, the second gives index 1 and the pair {1, B}.
            if (!wasShown) {
                m_Cursors[*cursor]->SetActive(true);
                m_AnchorsList.push_back(anchor);
            }
            const int index = static_cast<int>(m_AnchorsList.size()) - 1;
            m_AnchorIndexToCursorObject.push_back({index, *cursor});
            m_CurrentSelectedAnchorIndex = index;
            SetPadShown(true);
        } else if ((m_IsVR || m_PadShown) && m_CurrentSelectedAnchorIndex) {
            // The list entry and the cursor are both updated, as the line is drawn from the list
            // and the pad is placed from the cursor.
            const int index = *m_CurrentSelectedAnchorIndex;
            for (const CursorPair& pair : m_AnchorIndexToCursorObject)
                if (pair.anchorIndex == index)
                    PlaceCursor(pair.cursor, anchor);
            if (index < static_cast<int>(m_AnchorsList.size()))
                m_AnchorsList[index] = anchor;
        }
        // Emptied once used, so that an old anchor is not read again as the newest.
        first->SelectionContextList.clear();
    }
    m_AnchorCachedRecord = record;
}

void UIMeasureToolController::PlaceCursor(int cursor, const PointAnchor& anchor) {
    if (!m_Cursors[cursor])
        return;
    SceneObject& object = *m_Cursors[cursor];
    object.SetPosition(anchor.position);
    // A zero normal has no direction to face: the cursor keeps the one it had.
    if (LengthSquared(anchor.normal) > 0)
        object.SetRotation(LookRotation(Normalized(anchor.normal)));
}

void UIMeasureToolController::SetLineUI() {
    // A line needs both ends, and the indices below rely on it.
    if (m_AnchorsList.size() < 2)
        return;
    m_Line->Owner().SetActive(true);
    m_Line->SetPoints({RawMeasure::GetAnchorOrigin(m_AnchorsList[0]), RawMeasure::GetAnchorOrigin(m_AnchorsList[1])});
    // Two decimals: the points (0, 0, 0) and (3, 4, 0) give "5.00 m".
    m_MeasureText = fmt::format("{:.2f} m", RawMeasure::GetDistanceBetweenAnchors(m_AnchorsList[0], m_AnchorsList[1]));
}

void UIMeasureToolController::OnUpdate() {
    Camera* camera = MainCamera();
    // In VR the label stands in the world; see VRMeasureToolController.
    if (!camera || m_IsVR || m_AnchorsList.size() < 2 || !m_Line->Owner().IsActiveSelf()) {
        m_LabelShown = false;
    } else {
        const Vec3 a = camera->WorldToScreen(m_Line->Points()[0]);
        const Vec3 b = camera->WorldToScreen(m_Line->Points()[1]);
        // A point behind the camera projects to a misleading place, so both ends must be in front
        // before their screen positions are used.
        const bool inFront = a.z > 0 && b.z > 0;
        // A line that looks shorter than this has no room for the text.
        m_LabelShown = inFront && glm::distance(Vec2(a), Vec2(b)) >= m_MeasureTextWidthMin;
        m_LabelPosition = (Vec2(a) + Vec2(b)) * 0.5f;
        // Along the line, and never upside down: its right points rightwards.
        const Vec2 along = Vec2(b) - Vec2(a);
        // For a line running (-100, 50) on screen the direction is turned to (100, -50), which
        // gives about -27 degrees instead of 153.
        const Vec2 right = along.x < 0 ? -along : along;
        m_LabelAngle = glm::degrees(std::atan2(right.y, right.x));
    }
    // The scale grows with the distance: a cursor 5 away gets 0.02 * 5 = 0.1.
    if (camera && !m_IsVR) {
        // The cursors keep their size on screen.
        for (const Handle<SceneObject>& cursor : m_Cursors)
            if (cursor && cursor->IsActiveSelf())
                cursor->SetLocalScale(
                    Vec3(k_CursorScreenSize * glm::distance(camera->Owner().Position(), cursor->Position())));
    }
    if (Widget* label = m_LabelWidget.Get()) {
        label->Owner().SetActive(m_LabelShown);
        if (m_LabelShown) {
            label->SetScreenPosition(m_LabelPosition);
            label->SetAngle(m_LabelAngle);
            if (Label* text = m_LabelText.Get())
                text->SetText(m_MeasureText);
        }
    }
    bool padVisible = false;
    if (camera && m_CurrentSelectedAnchorIndex && m_PadShown) {
        for (const CursorPair& pair : m_AnchorIndexToCursorObject) {
            if (pair.anchorIndex != *m_CurrentSelectedAnchorIndex)
                continue;
            const Vec3 onScreen = camera->WorldToScreen(m_Cursors[pair.cursor]->Position());
            // The pad stands off from its cursor so that the finger does not cover it. Drag adds
            // the same offset back when it aims its ray, so the two must change together.
            const Vec2 target{onScreen.x, onScreen.y - m_Offset};
            // A small gap is left alone, which keeps the pad steady under the pointer while the
            // cursor settles on the surface or snaps to a corner.
            if (glm::distance(target, m_PadPosition) >= m_Tolerance)
                m_PadPosition = target;
            // A cursor behind the camera has no place on screen for its pad.
            padVisible = onScreen.z > 0;
        }
    }
    if (Widget* pad = m_PadWidget.Get()) {
        pad->Owner().SetActive(padVisible);
        if (padVisible)
            pad->SetScreenPosition(m_PadPosition);
    }
}

void UIMeasureToolController::SetPadShown(bool shown) {
    // In VR the hand moves the point, so the pad stays hidden whatever is asked.
    m_PadShown = shown && !m_IsVR;
}

void UIMeasureToolController::SelectCursor(int cursor) {
    // Forgetting the last ray makes the next DragVR pick even if the hand has not moved since.
    m_PreviousVRRay.reset();
    for (const CursorPair& pair : m_AnchorIndexToCursorObject)
        if (pair.cursor == cursor)
            m_CurrentSelectedAnchorIndex = pair.anchorIndex;
    if (MeshVisual* visual = m_CursorVisuals[cursor].Get())
        visual->SetMaterial(m_SelectedCursorMaterial);
    SetPadShown(true);
}

// Must run before another cursor is selected: it finds the cursor to recolour through the current
// index, which it clears at the end.
void UIMeasureToolController::UnselectCursor() {
    SetPadShown(false);
    if (m_CurrentSelectedAnchorIndex)
        for (const CursorPair& pair : m_AnchorIndexToCursorObject)
            if (MeshVisual* visual = m_CursorVisuals[pair.cursor].Get();
                visual && pair.anchorIndex == *m_CurrentSelectedAnchorIndex)
                visual->SetMaterial(m_UnselectedCursorMaterial);
    m_CurrentSelectedAnchorIndex.reset();
}

void UIMeasureToolController::BeginDrag(Vec2 screenPoint) {
    Dispatcher::Dispatch(ActionTypes::BeginDrag, DragStateData{DragState::OnStart, Vec3(screenPoint, 0), PadHash()});
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, std::static_pointer_cast<SpatialSelector>(m_AnchorPicker));
}

void UIMeasureToolController::Drag(Vec2 screenPoint) {
    Dispatcher::Dispatch(ActionTypes::OnDrag, DragStateData{DragState::OnUpdate, Vec3(screenPoint, 0), PadHash()});
    // Moves smaller than the tolerance cause no new pick. The comparison is with the last position
    // that passed, so slow movement still adds up to one.
    if (m_PreviousPadPosition && glm::distance(*m_PreviousPadPosition, screenPoint) < m_Tolerance)
        return;
    m_PreviousPadPosition = screenPoint;
    Camera* camera = MainCamera();
    SharedList<Handle<AnchorSelectionContext>> contexts;
    // Aims at the cursor and not at the pad under the finger. A ray that finds nothing leaves the
    // point where it was.
    if (!camera || !Pick(camera->ScreenRay(screenPoint + Vec2(0, m_Offset)), contexts))
        return;
    MeasureToolStateData record = m_CachedMeasureToolStateData.value_or(MeasureToolStateData{});
    record.toolState = true;
    record.selectedAnchorsContext = std::move(contexts);
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, record);
}

// Moves the selected point to where the hand points, through the same record as Drag. It does
// nothing outside VR, without a hand, or with no point selected.
void UIMeasureToolController::DragVR() {
    const SceneObject* hand = m_RightController.Get();
    if (!m_IsVR || !hand || !m_CurrentSelectedAnchorIndex)
        return;
    // A hand held still asks for no new pick.
    const Ray ray{hand->Position(), hand->Forward()};
    // The limits are squares: 1e-8 means a change of less than 0.0001 in both the origin and the
    // direction.
    if (m_PreviousVRRay && LengthSquared(m_PreviousVRRay->origin - ray.origin) < 1e-8f &&
        LengthSquared(m_PreviousVRRay->direction - ray.direction) < 1e-8f)
        return;
    m_PreviousVRRay = ray;
    SharedList<Handle<AnchorSelectionContext>> contexts;
    if (!Pick(ray, contexts))
        return;
    MeasureToolStateData record = m_CachedMeasureToolStateData.value_or(MeasureToolStateData{});
    record.toolState = true;
    record.selectedAnchorsContext = std::move(contexts);
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, record);
}

void UIMeasureToolController::EndDrag(Vec2 screenPoint) {
    Dispatcher::Dispatch(ActionTypes::EndDrag, DragStateData{DragState::OnEnd, Vec3(screenPoint, 0), PadHash()});
    // With no earlier position, the first move of the next drag picks wherever it starts.
    m_PreviousPadPosition.reset();
}

// Takes the measurement back to no points, without dispatching anything. The cursors get the
// selected look again, ready for the next placement.
void UIMeasureToolController::Reset() {
    SetPadShown(false);
    for (int cursor = 0; cursor < 2; ++cursor) {
        if (SceneObject* object = m_Cursors[cursor].Get())
            object->SetActive(false);
        if (MeshVisual* visual = m_CursorVisuals[cursor].Get())
            visual->SetMaterial(m_SelectedCursorMaterial);
    }
    m_Line->Owner().SetActive(false);
    m_LabelShown = false;
    m_MeasureText.clear();
    m_CurrentSelectedAnchorIndex.reset();
    m_AnchorIndexToCursorObject.clear();
    m_AnchorsList.clear();
}

} // namespace Quarn
