#pragma once

#include "annotations/markers/AnnotationPose.h"
#include "app/state/actions/AnnotationRequests.h"
#include "app/state/records/AnnotationData.h"
#include "app/state/records/DragStateData.h"
#include "app/state/records/ExternalToolStateData.h"
#include "app/state/records/StatusMessageData.h"
#include "core/Geometry.h"
#include "core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <map>
#include <optional>

namespace Quarn {

class AnnotationPanelUIController;
class AnnotationsIndicatorController;
class FreeFlyCamera;
class InputAction;
class XRRay;
class XRRig;
struct PointerEvent;

/// While the annotation tool is on, gives every topic that passes the list's filter a marker below the marker root,
/// keeps the selected one highlighted, and moves the camera to a topic's view when the list asks for it.
class Annotations3DUIController final : public Component {
public:
    /// Makes the marker root "AnnotationsRoot" below the placement root, beside the model, with this on it.
    static constexpr float k_DoubleTapTime = 0.5f;
    static constexpr const char* k_PlaceText = "Tap anywhere on the model to place a comment.";
    static constexpr const char* k_WalkModeText = "Exit walk mode to enable \"Go to View\".";

    /// Off; on with nothing selected; a new topic being placed; a topic selected; the selected topic's marker being
    /// moved.
    enum class State : std::int32_t {
        Disabled = 0,
        Default = 1,
        TopicInCreation = 2,
        TopicSelected = 3,
        TopicInEdition = 4,
    };

    static Annotations3DUIController& Build(SceneObject& placementRoot, FreeFlyCamera& camera,
                                            AnnotationPanelUIController& panel);

    Annotations3DUIController(FreeFlyCamera& camera, AnnotationPanelUIController& panel);

    /// The outline of the model object that a new or selected topic stands on.
    Color selectionColor{0.18f, 0.47f, 1, 1};

    State CurrentState() const { return m_State; }

    /// With the tool on and no topic selected, a tap on the model starts a topic there.
    /// @param time the input's time of the tap; without one it is timed by the frame
    void OnModelTapped(Vec2 screenPoint, std::optional<double> time = std::nullopt);

    /// The drag pad under the marker of a topic being placed: a drag that starts on it moves the marker across the
    /// model. At screen positions.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void EndDrag(Vec2 screenPoint);
    /// On screen, while a new topic's marker is shown in front of the camera.
    std::optional<Rect> PadRect() const;
    /// Whether the ray meets the marker that stands for a new or moved topic.
    bool HitsDraftMarker(const Ray& ray);
    /// Marks the panel changed once the camera leaves the edited topic's view.
    void NoteViewChange();
    /// Where the camera stands, in the markers' space.
    AnnotationPose::Frame CurrentView() const;
    bool IsDragging() const { return m_IsDrag; }

    /// By topic id.
    const std::map<std::int64_t, Handle<AnnotationsIndicatorController>>& Markers() const { return m_TopicIndicators; }
    /// The topic of the marker that the ray meets first, if any.
    std::optional<std::int64_t> PickMarker(const Ray& ray);
    /// Moves the camera to the topic's view; a topic without a marker moves nothing.
    void GoToView(std::int64_t topicId);

private:
    /// The badge's side in metres, while it is near enough not to grow.
    static constexpr float k_MarkerSize = 0.8f;

    /// Takes the state, doing what entering it does when it is a new one.
    void SetState(State state);
    bool IsPlacing() const { return m_State == State::TopicInCreation || m_State == State::TopicInEdition; }
    void OnUpdate() override;
    void OnLateUpdate() override;
    /// A tap: markers are picked along the one ray, the model along the other, when there is one.
    /// @param time the input's time of the tap, which tells a double tap
    void HandleTap(const Ray& markerRay, const std::optional<Ray>& modelRay, double time);
    void OnVRSelect();
    void UpdateInstruction();
    void HookSelect(bool on);
    /// The right hand of the VR rig, found when first needed.
    void FindController();
    std::optional<Ray> ControllerRay();
    bool ControllerOnInterface() const;
    std::optional<AnnotationPlacement> PlacementAlong(const Ray& ray);
    void OnExternalToolChanged(const ExternalToolStateData& data);
    void RebuildMarkers();
    void ApplySelection();
    MaterialPtr AddBadge(SceneObject& marker);
    void BlockTeleport();
    void OnDragStateChanged(const DragStateData& drag);
    void BeginEdition();
    void SaveMovedTopic();
    void EndEdition();
    /// At the start of the next frame, outside the action that may be calling back.
    void ShowStatusLater(StatusMessageData status);
    /// Picks the model there, puts the new topic's marker on it and outlines the object.
    std::optional<AnnotationPlacement> PlacementAt(Vec2 screenPoint);
    int PadHash() const;
    Routine TeleportCooldown();

    State m_State = State::Disabled;
    Handle<FreeFlyCamera> m_Camera;
    Handle<AnnotationPanelUIController> m_Panel;
    Handle<SceneObject> m_DraftMarker;
    MeshPtr m_MarkerMesh;
    std::optional<ExternalToolStateData> m_CachedExternalToolStateData;
    std::map<std::int64_t, Handle<AnnotationsIndicatorController>> m_TopicIndicators;
    std::map<std::int64_t, TopicPtr> m_PendingTopics;
    bool m_IsDrag = false;
    /// In TopicInEdition: the topic whose marker is being moved, and where it was dropped.
    std::optional<std::int64_t> m_EditedTopic;
    std::optional<AnnotationPlacement> m_MovedPlacement;
    /// While editing without a move: the camera, once it came to the topic's view, has left it; a save then stores
    /// where it is now as the topic's view.
    bool m_ViewReached = false;
    bool m_ViewChanged = false;
    Layer m_AnnotationToolsLayer = k_DefaultLayer;
    RoutineHandle m_DoubleClickCooldownRoutine;
    /// Teleport actions turned off by the cool-down, to turn on again when it ends.
    std::vector<InputAction*> m_BlockedTeleports;
    double m_LastSelectionTime = -1e9;
    bool m_VREnabled = false;
    /// The instruction to tap the model is up.
    bool m_ShowsInstruction = false;
    Handle<XRRig> m_Rig;
    Handle<SceneObject> m_RightController;
    Handle<XRRay> m_ControllerRay;
    InputAction* m_Select = nullptr;
    Subscription m_SelectSubscription;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
