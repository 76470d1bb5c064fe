#pragma once

#include "app/state/records/CameraTransformInfo.h"
#include "app/state/records/UIARStateData.h"

namespace Quarn {

class IOrbitController {
public:
    virtual ~IOrbitController() = default;
    /// Sends the camera to the home view, and returns that pose. It must not dispatch.
    virtual CameraTransformInfo ResetCamera() = 0;
};

class IWalkInstructionFactory {
public:
    virtual ~IWalkInstructionFactory() = default;
    virtual std::shared_ptr<IWalkInstructionUI> CreateWalkInstruction() = 0;
};

/// The little that the application's flows do with the AR session.
class IARSessionControl {
public:
    virtual ~IARSessionControl() = default;
    virtual bool IsReady() const = 0;
    /// Stops the detection of planes and points, and pauses the session.
    virtual void Suspend() = 0;
    /// Switches the session's scene object on or off.
    virtual void SetSessionActive(bool isActive) = 0;
};

class IPlacementRuleTemplates {
public:
    virtual ~IPlacementRuleTemplates() = default;
    /// Builds the object that shows a rule other than None, bound to the AR session. The store places and destroys it.
    virtual SceneObject& Instantiate(PlacementRule rule, SceneObject& parent) = 0;
};

class IVRTeleporter {
public:
    virtual ~IVRTeleporter() = default;
    /// Moves the rig to a point of the world without turning it.
    virtual void QueueTeleport(const Vec3& destination) = 0;
};

} // namespace Quarn
