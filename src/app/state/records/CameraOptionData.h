#pragma once

namespace Quarn {

enum class CameraProjectionType { Perspective, Orthographic };
enum class CameraViewType { Default, Top, Left, Right };
enum class JoystickPreference { RightHanded, LeftHanded };

struct CameraOptionData {
    CameraProjectionType cameraProjectionType = CameraProjectionType::Perspective;
    /// The fixed view last asked for.
    CameraViewType cameraViewType = CameraViewType::Default;
    bool enableJoysticks = false;
    JoystickPreference joystickPreference = JoystickPreference::RightHanded;
    bool enableAutoNavigationSpeed = false;
    int navigationSpeed = 0;
    /// How many times in a row the same side view was asked for.
    int numberOfCLick = 0;

    bool operator==(const CameraOptionData&) const = default;
};

} // namespace Quarn
