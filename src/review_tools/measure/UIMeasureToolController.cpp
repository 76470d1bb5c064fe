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
#include "platform/Log.h"
#include "streaming/nodes/metadata/FilterLayers.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace Quarn {
namespace {

constexpr float k_CursorSize = 0.06f;
/// A cursor's diameter over its distance from the camera.
constexpr float k_CursorScreenSize = 0.02f;
constexpr Color k_SelectedCursor = Color::FromBytes(32, 150, 243);
constexpr Color k_UnselectedCursor{1, 1, 1};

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
    m_Visuals = visuals;
    for (int i = 0; i < 2; ++i) {
        SceneObject& cursor = visuals.CreateChild(i == 0 ? "Cursor A" : "Cursor B");
        cursor.SetLocalScale(Vec3(k_CursorSize));
        m_CursorVisuals[i] = cursor.Add<MeshVisual>(Primitives::Sphere(), m_SelectedCursorMaterial);
        cursor.SetActive(false);
        m_Cursors[i] = cursor;
    }
    SceneObject& line = visuals.CreateChild("Measure Line");
    m_Line = line.Add<LineVisual>(m_PlainLineMaterial);
    line.SetActive(false);

    m_Subscriptions +=
        UIStateManager::externalToolChanged.Subscribe([this](const auto& tools) { OnExternalToolChanged(tools); });
    m_Subscriptions +=
        UIStateManager::dragStateChanged.Subscribe([this](const auto& drag) { OnDragStateChanged(drag); });
    GetScene().Defer(*this, [] { Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{}); });
}

UIMeasureToolController::~UIMeasureToolController() {
    if (SceneObject* visuals = m_Visuals.Get())
        visuals->Destroy();
}

void UIMeasureToolController::SetLabel(Widget& label, Label& text) {
    m_LabelWidget = label;
    m_LabelText = text;
    label.Owner().SetActive(false);
}

Camera* UIMeasureToolController::MainCamera() {
    if (!m_MainCamera || !m_MainCamera->Owner().IsActive())
        m_MainCamera = Camera::Main(GetScene());
    return m_MainCamera.Get();
}

int UIMeasureToolController::PadHash() const {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(this) >> 4);
}

bool UIMeasureToolController::IsShown(int cursor) const {
    return m_Cursors[cursor] && m_Cursors[cursor]->IsActiveSelf();
}

bool UIMeasureToolController::IsLineDotted() const {
    return m_Line && m_Line->GetMaterial() == m_DotedLineMaterial;
}

void UIMeasureToolController::OnExternalToolChanged(const ExternalToolStateData& tools) {
    const MeasureToolStateData& record = tools.measureToolStateData;
    if (m_CachedMeasureToolStateData && *m_CachedMeasureToolStateData == record)
        return;
    const bool first = !m_CachedMeasureToolStateData;
    if (first || m_CachedMeasureToolStateData->toolState != record.toolState) {
        if (record.toolState) {
            InputAction& select = GetScene().System<Input>().Actions().Find("MeasureTool/Select");
            select.SetEnabled(true);
            m_Select = select.performed.Subscribe([this](const ActionContext&) {
                if (!OrphanUIController::isTouchBlockedByUI())
                    Tap(GetScene().System<Input>().PointerPosition());
            });
        } else {
            m_Select = {};
            Reset();
        }
    }
    if (first || m_CachedMeasureToolStateData->selectionType != record.selectionType) {
        m_AnchorPicker->CurrentAnchorTypeSelection = record.selectionType;
        if (record.toolState)
            Reset();
    }
    const bool newList = !m_CachedMeasureToolStateData ||
                         !(m_CachedMeasureToolStateData->selectedAnchorsContext == record.selectedAnchorsContext);
    if (newList) {
        if (m_CreatePointOnScreen) {
            m_CreatePointOnScreen = false;
            UpdateAnchors(record, IsShown(0) ? 1 : 0);
            if (IsShown(1))
                SetLineUI();
            // Not remembered, so that the next record with this list still counts as news.
            return;
        }
        UpdateAnchors(record, std::nullopt);
        if (IsShown(1))
            SetLineUI();
    }
    m_CachedMeasureToolStateData = record;
}

void UIMeasureToolController::OnDragStateChanged(const DragStateData& drag) {
    if ((m_CachedDragStateData && *m_CachedDragStateData == drag) || drag.hashObjectDragged != PadHash())
        return;
    if (!m_CachedDragStateData || m_CachedDragStateData->position != drag.position)
        m_PadPosition = Vec2(drag.position);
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
    if (IsShown(0) && IsShown(1)) {
        Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
        UnselectCursor();
        for (int cursor = 0; cursor < 2; ++cursor) {
            const Vec3 onScreen = camera->WorldToScreen(m_Cursors[cursor]->Position());
            if (onScreen.z > 0 && glm::distance(Vec2(onScreen), screenPoint) <= cursorTapRadius) {
                SelectCursor(cursor);
                break;
            }
        }
        return;
    }
    m_CreatePointOnScreen = true;
    UnselectCursor();
    SharedList<Handle<AnchorSelectionContext>> contexts;
    if (!Pick(screenPoint, contexts)) {
        // Nothing measurable was hit: no point comes, and the next record is no answer to this tap.
        m_CreatePointOnScreen = false;
        Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                             StatusMessageData{StatusMessageType::Instruction, m_InstructionTapOnSurface});
        return;
    }
    MeasureToolStateData record = *m_CachedMeasureToolStateData;
    record.selectedAnchorsContext = std::move(contexts);
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, record);
    Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
}

bool UIMeasureToolController::Pick(Vec2 screenPoint, SharedList<Handle<AnchorSelectionContext>>& contexts) {
    Camera* camera = MainCamera();
    if (!camera)
        return false;
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, std::static_pointer_cast<SpatialSelector>(m_AnchorPicker));
    m_AnchorPicker->Pick(camera->ScreenRay(screenPoint), m_Results);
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

void UIMeasureToolController::UpdateAnchors(const MeasureToolStateData& record, std::optional<int> cursor) {
    if (m_AnchorCachedRecord && *m_AnchorCachedRecord == record)
        return;
    const bool sameList =
        m_AnchorCachedRecord && m_AnchorCachedRecord->selectedAnchorsContext == record.selectedAnchorsContext;
    AnchorSelectionContext* first =
        record.selectedAnchorsContext.empty() ? nullptr : record.selectedAnchorsContext[0].Get();
    if (first && !sameList && first->LastContext()) {
        const PointAnchor anchor = first->LastContext()->selectedAnchor;
        if (cursor) {
            const bool wasShown = IsShown(*cursor);
            PlaceCursor(*cursor, anchor);
            if (!wasShown) {
                m_Cursors[*cursor]->SetActive(true);
                m_AnchorsList.push_back(anchor);
            }
            const int index = static_cast<int>(m_AnchorsList.size()) - 1;
            m_AnchorIndexToCursorObject.push_back({index, *cursor});
            m_CurrentSelectedAnchorIndex = index;
            SetPadShown(true);
        } else if (m_PadShown && m_CurrentSelectedAnchorIndex) {
            const int index = *m_CurrentSelectedAnchorIndex;
            for (const CursorPair& pair : m_AnchorIndexToCursorObject)
                if (pair.anchorIndex == index)
                    PlaceCursor(pair.cursor, anchor);
            if (index < static_cast<int>(m_AnchorsList.size()))
                m_AnchorsList[index] = anchor;
        }
        first->SelectionContextList.clear();
    }
    m_AnchorCachedRecord = record;
}

void UIMeasureToolController::PlaceCursor(int cursor, const PointAnchor& anchor) {
    SceneObject& object = *m_Cursors[cursor];
    object.SetPosition(anchor.position);
    // A zero normal has no direction to face: the cursor keeps the one it had.
    if (LengthSquared(anchor.normal) > 0)
        object.SetRotation(LookRotation(Normalized(anchor.normal)));
}

void UIMeasureToolController::SetLineUI() {
    if (m_AnchorsList.size() < 2)
        return;
    m_Line->Owner().SetActive(true);
    m_Line->SetPoints({RawMeasure::GetAnchorOrigin(m_AnchorsList[0]), RawMeasure::GetAnchorOrigin(m_AnchorsList[1])});
    m_MeasureText = fmt::format("{:.2f} m", RawMeasure::GetDistanceBetweenAnchors(m_AnchorsList[0], m_AnchorsList[1]));
}

void UIMeasureToolController::OnUpdate() {
    Camera* camera = MainCamera();
    if (!camera || m_AnchorsList.size() < 2 || !m_Line->Owner().IsActiveSelf()) {
        m_LabelShown = false;
    } else {
        const Vec3 a = camera->WorldToScreen(m_Line->Points()[0]);
        const Vec3 b = camera->WorldToScreen(m_Line->Points()[1]);
        const bool inFront = a.z > 0 && b.z > 0;
        m_LabelShown = inFront && glm::distance(Vec2(a), Vec2(b)) >= m_MeasureTextWidthMin;
        m_LabelPosition = (Vec2(a) + Vec2(b)) * 0.5f;
    }
    if (camera) {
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
            if (Label* text = m_LabelText.Get())
                text->SetText(m_MeasureText);
        }
    }
    if (camera && m_CurrentSelectedAnchorIndex && m_PadShown) {
        for (const CursorPair& pair : m_AnchorIndexToCursorObject) {
            if (pair.anchorIndex != *m_CurrentSelectedAnchorIndex)
                continue;
            const Vec3 onScreen = camera->WorldToScreen(m_Cursors[pair.cursor]->Position());
            const Vec2 target{onScreen.x, onScreen.y - m_Offset};
            if (glm::distance(target, m_PadPosition) >= m_Tolerance)
                m_PadPosition = target;
        }
    }
}

void UIMeasureToolController::SetPadShown(bool shown) {
    m_PadShown = shown;
}

void UIMeasureToolController::SelectCursor(int cursor) {
    for (const CursorPair& pair : m_AnchorIndexToCursorObject)
        if (pair.cursor == cursor)
            m_CurrentSelectedAnchorIndex = pair.anchorIndex;
    m_CursorVisuals[cursor]->SetMaterial(m_SelectedCursorMaterial);
    SetPadShown(true);
}

void UIMeasureToolController::UnselectCursor() {
    SetPadShown(false);
    if (m_CurrentSelectedAnchorIndex)
        for (const CursorPair& pair : m_AnchorIndexToCursorObject)
            if (pair.anchorIndex == *m_CurrentSelectedAnchorIndex)
                m_CursorVisuals[pair.cursor]->SetMaterial(m_UnselectedCursorMaterial);
    m_CurrentSelectedAnchorIndex.reset();
}

void UIMeasureToolController::BeginDrag(Vec2 screenPoint) {
    Dispatcher::Dispatch(ActionTypes::BeginDrag, DragStateData{DragState::OnStart, Vec3(screenPoint, 0), PadHash()});
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, std::static_pointer_cast<SpatialSelector>(m_AnchorPicker));
}

void UIMeasureToolController::Drag(Vec2 screenPoint) {
    Dispatcher::Dispatch(ActionTypes::OnDrag, DragStateData{DragState::OnUpdate, Vec3(screenPoint, 0), PadHash()});
    if (m_PreviousPadPosition && glm::distance(*m_PreviousPadPosition, screenPoint) < m_Tolerance)
        return;
    m_PreviousPadPosition = screenPoint;
    SharedList<Handle<AnchorSelectionContext>> contexts;
    if (!Pick(screenPoint + Vec2(0, m_Offset), contexts))
        return;
    MeasureToolStateData record = m_CachedMeasureToolStateData.value_or(MeasureToolStateData{});
    record.toolState = true;
    record.selectedAnchorsContext = std::move(contexts);
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, record);
}

void UIMeasureToolController::EndDrag(Vec2 screenPoint) {
    Dispatcher::Dispatch(ActionTypes::EndDrag, DragStateData{DragState::OnEnd, Vec3(screenPoint, 0), PadHash()});
    m_PreviousPadPosition.reset();
}

void UIMeasureToolController::Reset() {
    SetPadShown(false);
    for (int cursor = 0; cursor < 2; ++cursor) {
        m_Cursors[cursor]->SetActive(false);
        m_CursorVisuals[cursor]->SetMaterial(m_SelectedCursorMaterial);
    }
    m_Line->Owner().SetActive(false);
    m_LabelShown = false;
    m_MeasureText.clear();
    m_CurrentSelectedAnchorIndex.reset();
    m_AnchorIndexToCursorObject.clear();
    m_AnchorsList.clear();
}

} // namespace Quarn
