/*
 * Converts between the transforms stored with a topic and frames in the marker root's space.
 * MarkerFrame and View read a stored topic, Placement goes the other way, and WithView replaces
 * just the camera part. Positions pass through an object's full matrix while rotations use it
 * without scale; both directions must keep to this, or a saved marker would come back elsewhere.
 */
#include "annotations/markers/AnnotationPose.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Quarn::AnnotationPose {
namespace {

// Each column is an axis times its scale, so (0,2,0) becomes (0,1,0). The quaternion cast needs
// unit axes, and no axis may have zero length.
Frame Unscaled(const Mat4& matrix) {
    const Mat3 axes(Normalized(Vec3(matrix[0])), Normalized(Vec3(matrix[1])), Normalized(Vec3(matrix[2])));
    return {Vec3(matrix[3]), Normalized(glm::quat_cast(axes))};
}

Frame Compose(const Frame& parent, const Frame& child) {
    return {parent.position + parent.rotation * child.position, Normalized(parent.rotation * child.rotation)};
}

// Undoes Compose: with the parent at (1,0,0) turned 90 degrees about Y, a child at (2,0,0) becomes
// (0,0,1), and Compose takes it back.
Frame Relative(const Frame& parent, const Frame& child) {
    const Quat inverse = glm::inverse(parent.rotation);
    return {inverse * (child.position - parent.position), Normalized(inverse * child.rotation)};
}

} // namespace

Vec3 PositionOf(const std::optional<AnnotationTransform>& transform) {
    if (!transform || !transform->Position)
        return Vec3(0);
    return {transform->Position->X, transform->Position->Y, transform->Position->Z};
}

Quat RotationOf(const std::optional<AnnotationTransform>& transform) {
    if (!transform || !transform->Rotation)
        return k_NoRotation;
    const AnnotationQuaternion& r = *transform->Rotation;
    // The constructor takes W first.
    const Quat rotation(r.W, r.X, r.Y, r.Z);
    const float length = glm::length(rotation);
    // A NaN length fails the first test and an infinite one the second, so neither reaches the
    // division.
    return length > 0 && std::isfinite(length) ? rotation / length : k_NoRotation;
}

Mat4 CentreFrame(const Mat4& objectToRoot, const Vec3& localCentre) {
    // The translation applies first, in the object's own units: at scale 2, a local centre of
    // (1,0,0) lies 2 units from the object's origin.
    return objectToRoot * glm::translate(Mat4(1), localCentre);
}

Frame MarkerFrame(const Topic& topic, const std::optional<Mat4>& boundCentreFrame) {
    if (!boundCentreFrame)
        return {PositionOf(topic.WorldTransform), RotationOf(topic.WorldTransform)};
    const Frame centre = Unscaled(*boundCentreFrame);
    return {TransformPoint(*boundCentreFrame, PositionOf(topic.LocalTransform)),
            Normalized(centre.rotation * RotationOf(topic.LocalTransform))};
}

Frame View(const Topic& topic, const std::optional<Mat4>& boundCentreFrame) {
    return Compose(MarkerFrame(topic, boundCentreFrame),
                   {PositionOf(topic.CameraTransform), RotationOf(topic.CameraTransform)});
}

AnnotationPlacement Placement(const Frame& marker, const Frame& camera, const std::optional<Mat4>& boundCentreFrame,
                              std::string sourceId, std::string syncObjectId) {
    AnnotationPlacement placement{.WorldPosition = marker.position,
                                  .WorldRotation = marker.rotation,
                                  .SourceId = std::move(sourceId),
                                  .SyncObjectId = std::move(syncObjectId)};
    if (boundCentreFrame) {
        // The inverse includes scale, as MarkerFrame's product does: at scale 2, a marker 2 units
        // from the centre is stored at distance 1.
        placement.LocalPosition = TransformPoint(glm::inverse(*boundCentreFrame), marker.position);
        placement.LocalRotation = Normalized(glm::inverse(Unscaled(*boundCentreFrame).rotation) * marker.rotation);
    }
    const Frame view = Relative(marker, camera);
    placement.CameraPosition = view.position;
    placement.CameraRotation = view.rotation;
    return placement;
}

AnnotationPlacement WithView(const Topic& topic, const Frame& marker, const Frame& camera) {
    // Measured from the marker's present frame, which can differ from the stored world pose once a
    // bound object has moved.
    const Frame view = Relative(marker, camera);
    return {.WorldPosition = PositionOf(topic.WorldTransform),
            .WorldRotation = RotationOf(topic.WorldTransform),
            .LocalPosition = PositionOf(topic.LocalTransform),
            .LocalRotation = RotationOf(topic.LocalTransform),
            .SourceId = topic.SourceId,
            .SyncObjectId = topic.SyncObjectId,
            .CameraPosition = view.position,
            .CameraRotation = view.rotation};
}

bool IsAtView(const Frame& camera, const Frame& view) {
    if (glm::distance(camera.position, view.position) > 0.01f)
        return false;
    // A quaternion and its negative are the same rotation, so the sign is dropped.
    const float dot = std::abs(glm::dot(camera.rotation, view.rotation));
    return dot > 0.999999f || glm::degrees(2 * std::acos(std::min(dot, 1.0f))) < 0.01f;
}

} // namespace Quarn::AnnotationPose
