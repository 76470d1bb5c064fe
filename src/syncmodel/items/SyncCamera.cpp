/*
 * Copies a camera between its record and its protobuf message, field by field and without checks.
 * A new field has to be added in both directions, or it is lost on the way.
 */
#include "syncmodel/items/SyncCamera.h"

#include "Camera.pb.h"

namespace Quarn {

SyncCamera SyncCamera::FromData(const Morvane::CameraData& data) {
    // Designated initializers must follow the order in which the record declares its members, so
    // reordering those means reordering these.
    return {.Name = data.name(),
            .Aspect = data.aspect(),
            .Orthographic = data.orthographic(),
            .Size = data.size(),
            .Near = data.nearplane(),
            .Far = data.farplane(),
            .Fov = data.fov(),
            .Left = data.left(),
            .Right = data.right(),
            .Bottom = data.bottom(),
            .Top = data.top()};
}

Morvane::CameraData SyncCamera::ToData() const {
    Morvane::CameraData data;
    data.set_name(Name);
    data.set_aspect(Aspect);
    data.set_orthographic(Orthographic);
    data.set_size(Size);
    data.set_nearplane(Near);
    data.set_farplane(Far);
    data.set_fov(Fov);
    data.set_left(Left);
    data.set_right(Right);
    data.set_bottom(Bottom);
    data.set_top(Top);
    return data;
}

} // namespace Quarn
