#include "annotations/markers/Annotations3DUIController.h"

#include "annotations/markers/AnnotationsIndicatorController.h"
#include "annotations/ui/AnnotationPanelUIController.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "navigation/camera/FreeFlyCamera.h"

// Moving a marker: the pad under the new or edited marker that drags it across the model, and saving the place that
// an edited topic was moved to.

namespace Quarn {
namespace {

/// The drag pad is at least a touch target wide.
constexpr float k_PadMinimumSide = 44;

} // namespace

std::optional<Rect> Annotations3DUIController::PadRect() const {
    if (!m_DraftMarker || !m_DraftMarker->IsActive() || !m_Camera)
        return std::nullopt;
    const Camera& lens = m_Camera->camera();
    const Vec3 point = lens.WorldToScreen(m_DraftMarker->Position());
    if (point.z < 0)
        return std::nullopt;
    // A square from the marker's point to the top of its badge, never smaller than a fingertip.
    const Vec3 top = lens.WorldToScreen(m_DraftMarker->PointToWorld(Vec3(0, k_MarkerSize, 0)));
    const float side = std::max(std::abs(top.y - point.y), k_PadMinimumSide);
    return Rect::FromSize(Vec2(point.x - side / 2, point.y), Vec2(side));
}

int Annotations3DUIController::PadHash() const {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(this) >> 4);
}

void Annotations3DUIController::BeginDrag(Vec2 screenPoint) {
    const std::optional<Rect> pad = PadRect();
    if (!pad || !pad->Contains(screenPoint))
        return;
    m_IsDrag = true;
    if (m_Panel)
        m_Panel->GetWidget().Owner().SetActive(false);
    Dispatcher::Dispatch(ActionTypes::BeginDrag, DragStateData{DragState::OnStart, Vec3(screenPoint, 0), PadHash()});
}

void Annotations3DUIController::Drag(Vec2 screenPoint) {
    if (m_IsDrag)
        Dispatcher::Dispatch(ActionTypes::OnDrag, DragStateData{DragState::OnUpdate, Vec3(screenPoint, 0), PadHash()});
}

void Annotations3DUIController::EndDrag(Vec2 screenPoint) {
    if (!std::exchange(m_IsDrag, false))
        return;
    if (m_Panel)
        m_Panel->GetWidget().Owner().SetActive(true);
    Dispatcher::Dispatch(ActionTypes::EndDrag, DragStateData{DragState::OnEnd, Vec3(screenPoint, 0), PadHash()});
}

void Annotations3DUIController::OnDragStateChanged(const DragStateData& drag) {
    if (drag.hashObjectDragged != PadHash() || !m_Panel || !IsPlacing())
        return;
    // The marker follows the finger across the model; off the model it stays where it was.
    const std::optional<AnnotationPlacement> placement = PlacementAt(Vec2(drag.position));
    if (!placement)
        return;
    if (m_State == State::TopicInCreation) {
        m_Panel->MoveNewTopic(*placement);
        return;
    }
    m_MovedPlacement = placement;
    m_Panel->ForceDirty(true);
}

void Annotations3DUIController::BeginEdition() {
    const std::optional<std::int64_t> id = m_Panel ? m_Panel->TopicId() : std::nullopt;
    const auto found = id ? m_TopicIndicators.find(*id) : m_TopicIndicators.end();
    if (m_State != State::TopicSelected || found == m_TopicIndicators.end() || !found->second || !m_DraftMarker)
        return;
    SetState(State::TopicInEdition);
    // The stand-in takes the marker's place until the move is saved or given up.
    m_EditedTopic = *id;
    m_MovedPlacement.reset();
    m_ViewReached = false;
    m_ViewChanged = false;
    m_DraftMarker->SetLocalPosition(found->second->Owner().LocalPosition());
    m_DraftMarker->SetActive(true);
    found->second->Owner().SetActive(false);
}

void Annotations3DUIController::SaveMovedTopic() {
    if (!m_EditedTopic || (!m_MovedPlacement && !m_ViewChanged))
        return;
    const auto found = m_TopicIndicators.find(*m_EditedTopic);
    if (found == m_TopicIndicators.end() || !found->second || !m_Camera)
        return;
    // Without a new place the stored one, ids and local pose included, is kept, seen from where the camera is now.
    const Topic& topic = *found->second->topic();
    const AnnotationPlacement placement =
        m_MovedPlacement ? *m_MovedPlacement
                         : AnnotationPose::WithView(topic, found->second->MarkerFrame(), CurrentView());
    Dispatcher::Dispatch(
        ActionTypes::EditAnnotationsTopic,
        EditAnnotationTopicData{
            .TopicId = topic.Id,
            .Title = topic.Title,
            .Description = topic.Description,
            .Placement = placement,
            // Both may come inside this very action, when the request fails at once: they wait for the next frame.
            .OnCompleted =
                [self = Handle<Annotations3DUIController>(*this)](const TopicPtr& edited) {
                    if (!self)
                        return;
                    self->ShowStatusLater({.type = StatusMessageType::Info, .text = "Comment updated successfully."});
                    // The marker stands where it was saved; the feed brings the same topic to the record later.
                    self->GetScene().Defer(*self, [self, edited] {
                        const auto found =
                            edited ? self->m_TopicIndicators.find(edited->Id) : self->m_TopicIndicators.end();
                        if (found != self->m_TopicIndicators.end() && found->second)
                            found->second->SetTopic(edited);
                    });
                },
            .OnError =
                [self = Handle<Annotations3DUIController>(*this)] {
                    if (self)
                        self->ShowStatusLater(
                            {.type = StatusMessageType::Warning, .text = AnnotationPanelUIController::k_ErrorText});
                }});
}

void Annotations3DUIController::EndEdition() {
    const auto edited = std::exchange(m_EditedTopic, std::nullopt);
    if (m_State == State::TopicInEdition)
        SetState(State::TopicSelected);
    m_MovedPlacement.reset();
    m_ViewReached = false;
    m_ViewChanged = false;
    if (m_DraftMarker && m_State != State::TopicInCreation)
        m_DraftMarker->SetActive(false);
    if (edited) {
        const auto found = m_TopicIndicators.find(*edited);
        if (found != m_TopicIndicators.end() && found->second)
            found->second->Owner().SetActive(true);
    }
    ApplySelection();
}

} // namespace Quarn
