#pragma once

#include "app/state/records/AnnotationData.h"
#include "app/state/records/ExternalToolStateData.h"
#include "core/Subscription.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <map>
#include <optional>

namespace Quarn {

class AnnotationPanelUIController;
class AnnotationsIndicatorController;
class FreeFlyCamera;
struct PointerEvent;

/// While the annotation tool is on, gives every topic that passes the list's filter a marker below the marker root,
/// keeps the selected one highlighted, and moves the camera to a topic's view when the list asks for it.
class Annotations3DUIController final : public Component {
public:
    /// Makes the marker root "AnnotationsRoot" below the placement root, beside the model, with this on it.
    static Annotations3DUIController& Build(SceneObject& placementRoot, FreeFlyCamera& camera,
                                            AnnotationPanelUIController& panel);

    Annotations3DUIController(FreeFlyCamera& camera, AnnotationPanelUIController& panel);

    /// With the tool on and no topic selected, a tap on the model starts a topic there.
    void OnModelTapped(Vec2 screenPoint);

    /// By topic id.
    const std::map<std::int64_t, Handle<AnnotationsIndicatorController>>& Markers() const { return m_TopicIndicators; }
    /// Moves the camera to the topic's view; a topic without a marker moves nothing.
    void GoToView(std::int64_t topicId);

private:
    void OnExternalToolChanged(const ExternalToolStateData& data);
    void RebuildMarkers();
    void ApplySelection();

    Handle<FreeFlyCamera> m_Camera;
    Handle<AnnotationPanelUIController> m_Panel;
    Handle<SceneObject> m_DraftMarker;
    MeshPtr m_MarkerMesh;
    std::optional<ExternalToolStateData> m_CachedExternalToolStateData;
    std::map<std::int64_t, Handle<AnnotationsIndicatorController>> m_TopicIndicators;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
