#pragma once

#include "app/state/actions/AnnotationRequests.h"
#include "app/state/records/Topic.h"
#include "core/Math.h"

#include <optional>

// Where a topic's marker stands and from where its view is seen. Every pose here is in the space of the marker
// root, which follows the model root, so that a topic keeps its place at any AR scale.

namespace Quarn::AnnotationPose {

/// A frame without scale.
struct Frame {
    Vec3 position{0};
    Quat rotation = k_NoRotation;

    bool operator==(const Frame&) const = default;
};

/// A missing position is the origin.
Vec3 PositionOf(const std::optional<AnnotationTransform>& transform);
/// A missing or all-zero rotation is none; any other is normalised.
Quat RotationOf(const std::optional<AnnotationTransform>& transform);

/// The object's centre frame: its matrix in root space times a translation by its local centre. Scale included.
Mat4 CentreFrame(const Mat4& objectToRoot, const Vec3& localCentre);

/// The marker's frame: bound to an object through the object's centre frame, else at the stored world pose. The
/// object's scale moves the marker but does not enter the frame.
Frame MarkerFrame(const Topic& topic, const std::optional<Mat4>& boundCentreFrame);

/// The camera of the topic's view: the marker frame times the stored camera pose.
Frame View(const Topic& topic, const std::optional<Mat4>& boundCentreFrame);

/// What to store for a marker at `marker` (rotation included) seen from `camera`, bound to the object whose centre
/// frame is given, or to none.
AnnotationPlacement Placement(const Frame& marker, const Frame& camera, const std::optional<Mat4>& boundCentreFrame,
                              std::string sourceId, std::string syncObjectId);

/// What to store for a topic that keeps its marker, ids and local pose, but is now seen from `camera`.
AnnotationPlacement WithView(const Topic& topic, const Frame& marker, const Frame& camera);

/// Whether a camera stands at a view: within 0.01 of its position, and turned as it is to within 0.01 degrees.
bool IsAtView(const Frame& camera, const Frame& view);

} // namespace Quarn::AnnotationPose
