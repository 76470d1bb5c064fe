/*
 * Ties one topic's marker to the model object it was placed on and recomputes the marker's local
 * pose on every late update. The topic yields a stream key, and the binding database, through a
 * direct lookup or its update event, turns that key into a loaded object. While such an object is
 * held, its mesh centre feeds the pose calculation; otherwise the calculation gets no centre
 * frame. Selection affects colours, scale and the outline, but not the pose.
 */
#include "annotations/markers/AnnotationsIndicatorController.h"

#include "annotations/outline/AnnotationsOutlineGlobalSettings.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/tracker/ISyncObjectBindingDatabase.h"
#include "syncmodel/items/SyncObjectInstance.h"

namespace Quarn {
// Averages the mesh centres without weighting by size: centres at x = 0 and x = 4 give x = 2.
// Inactive visuals count too, and visuals without a mesh are left out of the divisor.
std::optional<Vec3> AnnotationsIndicatorController::LocalCentreOf(const SceneObject& object) {
    Vec3 sum(0);
    int count = 0;
    const Mat4 toLocal = object.WorldToLocal();
    for (const MeshVisual* visual : object.FindAllInChildren<MeshVisual>(Inactive::Include)) {
        if (!visual->GetMesh())
            continue;
        const Vec3 centre = visual->Owner().PointToWorld(visual->GetMesh()->GetBounds().Center());
        sum += TransformPoint(toLocal, centre);
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return sum / static_cast<float>(count);
}

AnnotationsIndicatorController::AnnotationsIndicatorController() {
    if (auto* visual = Owner().FindInChildren<MeshVisual>(Inactive::Include)) {
        m_Material = visual->GetMaterial();
        m_Quad = visual->Owner();
    } else
        Log::Error("Cannot find Renderer component on AnnotationsIndicatorController");
}

// The topic must not be null, since SetTopic reads it at once. A second call only logs a warning
// and then carries on with the new arguments.
void AnnotationsIndicatorController::Initialize(TopicPtr topic, ISyncObjectBindingDatabase* bindings) {
    if (m_Topic)
        Log::Warning("Double initialization in AnnotationsIndicatorController");
    m_Bindings = bindings;
    SetTopic(std::move(topic));
    if (m_Bindings) {
        m_BindingUpdated = m_Bindings->onSyncObjectBindingUpdated.Subscribe(
            [this](const StreamKey& key, const Handle<SyncObjectBinding>& binding) { OnBindingUpdated(key, binding); });
        // SetTopic looks the object up only when the key changes, so this covers a key equal to
        // the initial one.
        OnBindingUpdated(m_StreamKey, m_Bindings->Get(m_StreamKey));
    }
    OnLateUpdate();
}

void AnnotationsIndicatorController::SetTopic(TopicPtr topic) {
    m_Topic = std::move(topic);
    const StreamKey key = StreamKey::FromSyncId<SyncObjectInstance>(m_Topic->SourceId, SyncId(m_Topic->SyncObjectId));
    if (!(key == m_StreamKey)) {
        m_StreamKey = key;
        // Dropped before the lookup, so the marker can't keep following the previous topic's
        // object.
        m_SyncObject = {};
        if (m_Bindings)
            OnBindingUpdated(m_StreamKey, m_Bindings->Get(m_StreamKey));
    }
    ApplyColors();
    OnLateUpdate();
}

void AnnotationsIndicatorController::SetSelected(bool selected) {
    m_IsSelected = selected;
    ApplyColors();
    RequestOutline();
}

void AnnotationsIndicatorController::RequestOutline() const {
    if (m_IsSelected && m_SyncObject)
        AnnotationsOutlineGlobalSettings::SetObject(*m_SyncObject);
}

void AnnotationsIndicatorController::ApplyColors() {
    if (!m_Material || !m_Topic)
        return;
    // A topic without an author passes -1 to colorOf, which therefore has to accept it.
    const int index = m_Topic->CreationAuthor ? m_Topic->CreationAuthor->ColorIndex : -1;
    const Color author = colorOf ? colorOf(index) : Color{0.5f, 0.5f, 0.5f, 1};
    m_Material->SetColor("_BackgroundColor", m_IsSelected ? selectedBackgroundColor : author);
    m_Material->SetColor("_MiddleColor", m_IsSelected ? selectedMiddleColor : unselectedMiddleColor);
    Owner().SetLocalScale(Vec3(m_IsSelected ? 1.25f : 1.0f));
}

Vec3 AnnotationsIndicatorController::GetTopMiddleVertexWorldPosition() const {
    const SceneObject& quad = m_Quad ? *m_Quad : Owner();
    return quad.PointToWorld(Vec3(0, 0.5f, 0));
}

void AnnotationsIndicatorController::OnBindingUpdated(const StreamKey& key, const Handle<SyncObjectBinding>& binding) {
    // The event also reports other objects' keys, and a topic without an object id never binds.
    if (!(key == m_StreamKey) || m_Topic->SyncObjectId.empty())
        return;
    // Stays empty when the binding is gone or its object has no mesh.
    m_SyncObject = {};
    if (!binding)
        return;
    if (const auto centre = LocalCentreOf(binding->Owner())) {
        m_LocalCentre = *centre;
        m_SyncObject = binding->Owner();
        // The object may load after the topic was selected, so the outline is requested again
        // here.
        RequestOutline();
    }
}

std::optional<Mat4> AnnotationsIndicatorController::BoundCentreFrame() const {
    const SceneObject* root = Owner().Parent();
    if (!m_SyncObject || !root)
        return std::nullopt;
    return AnnotationPose::CentreFrame(root->WorldToLocal() * m_SyncObject->LocalToWorld(), m_LocalCentre);
}

AnnotationPose::Frame AnnotationsIndicatorController::MarkerFrame() const {
    return AnnotationPose::MarkerFrame(*m_Topic, BoundCentreFrame());
}

AnnotationPose::Frame AnnotationsIndicatorController::ComputeCameraPositionAndRotation() const {
    return AnnotationPose::View(*m_Topic, BoundCentreFrame());
}

void AnnotationsIndicatorController::OnLateUpdate() {
    if (!m_Topic)
        return;
    const AnnotationPose::Frame frame = MarkerFrame();
    // Passing the current scale back keeps the 1.25 that ApplyColors sets on a selected marker.
    Owner().SetLocal({frame.position, frame.rotation, Owner().LocalScale()});
}

} // namespace Quarn
