#pragma once

#include "annotations/markers/AnnotationPose.h"
#include "app/state/records/Topic.h"
#include "core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "syncmodel/stream/StreamKey.h"

#include <optional>

namespace Quarn {

class ISyncObjectBindingDatabase;
class SyncObjectBinding;

/// The marker of one topic. It stands on the model object that the topic was placed on while that object is loaded,
/// and at the stored pose while it is not. Its object is a child of the marker root.
class AnnotationsIndicatorController final : public Component {
public:
    /// The badge's background and middle while selected; unselected, the background is the author's colour.
    Color selectedBackgroundColor{1, 1, 1, 1};
    Color selectedMiddleColor{0.18f, 0.47f, 1, 1};
    Color unselectedMiddleColor{1, 1, 1, 1};

    AnnotationsIndicatorController();

    /// The database may be none; the marker then keeps to its stored pose.
    void Initialize(TopicPtr topic, ISyncObjectBindingDatabase* bindings);
    const TopicPtr& topic() const { return m_Topic; }
    /// A newer version of the same topic.
    void SetTopic(TopicPtr topic);
    void SetSelected(bool selected);
    bool IsSelected() const { return m_IsSelected; }
    /// In the marker root's space.
    AnnotationPose::Frame MarkerFrame() const;
    AnnotationPose::Frame ComputeCameraPositionAndRotation() const;
    bool IsBound() const { return static_cast<bool>(m_SyncObject); }
    /// The middle of the badge's top edge, in world space, where the panel hangs from.
    Vec3 GetTopMiddleVertexWorldPosition() const;

    /// The mean of the centres of the meshes below the object, in its own space; none without a mesh.
    static std::optional<Vec3> LocalCentreOf(const SceneObject& object);

    /// The authors' colours, by palette index.
    std::function<Color(int)> colorOf;

private:
    void OnLateUpdate() override;
    void OnBindingUpdated(const StreamKey& key, const Handle<SyncObjectBinding>& binding);
    std::optional<Mat4> BoundCentreFrame() const;
    void ApplyColors();
    void RequestOutline() const;

    TopicPtr m_Topic;
    StreamKey m_StreamKey;
    ISyncObjectBindingDatabase* m_Bindings = nullptr;
    /// The model object, which may go away at any time.
    Handle<SceneObject> m_SyncObject;
    Vec3 m_LocalCentre{0};
    bool m_IsSelected = false;
    MaterialPtr m_Material;
    Handle<SceneObject> m_Quad;
    Subscription m_BindingUpdated;
};

} // namespace Quarn
