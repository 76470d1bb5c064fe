#pragma once

#include "app/state/records/UIStateData.h"
#include "app/state/records/UIWalkStateData.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>

namespace Quarn {

class Camera;
class FirstPersonController;
class FreeFlyCamera;
class InputAction;
class UITeleportController;
class WalkJoystick;
class WalkModeInstruction;

/// Hands the camera from the rig to the walker and back: it lets the user choose a starting point in the model,
/// glides there, and then puts the walker down on it.
class WalkModeSwitcher final : public Component {
public:
    struct Settings {
        /// Where the walker stands relative to the chosen point, and how it is turned at first.
        Vec3 offset{0, 1, 0};
        Vec3 rotationOffset{0};
        /// Whether a press is on the model rather than on the interface.
        std::function<bool()> isPointerOverScene = [] { return true; };
        /// Whether the press that is down began on the model.
        std::function<bool()> isPressOnScene = [] { return true; };
        /// The on-screen stick that a touch puts down; without one, touch does not walk.
        Handle<WalkJoystick> joystick;
    };

    WalkModeSwitcher(FreeFlyCamera& rig, UITeleportController& teleport, FirstPersonController& walker,
                     SceneObject& marker, Settings settings);
    ~WalkModeSwitcher() override;

    void Init();
    void OnWalkStart();
    void OnQuitWalkMode();
    void ResetCamPos(const Vec3& offset);
    void ActivateFlyMode(bool moveCamera);
    void ActivateWalkMode(bool isReset);

    bool IsPlacementMode() const { return m_IsPlacementMode; }
    bool IsActivated() const { return m_IsActivated; }
    const UIStateData& State() const { return m_State; }
    FirstPersonController& Walker() const;

private:
    void OnUpdate() override;
    void OnWalkStateChanged(const UIWalkStateData& walk);
    void OnWalkModeAction();
    void OnSwitchModeAction();
    void OnPlaceJoystickAction();
    void CheckJoystickAvailable();
    void SetPlaceJoystickEnabled(bool enabled);
    Routine ChangePos();
    Routine WaitCloseStatusDialog();

    Handle<FreeFlyCamera> m_FreeFlyCamera;
    Handle<UITeleportController> m_Teleport;
    Handle<FirstPersonController> m_Walker;
    Handle<SceneObject> m_Marker;
    Settings m_Settings;
    InputAction& m_WalkModeAction;
    InputAction& m_PlaceJoystickAction;

    UIStateData m_State;
    bool m_MeasureToolOn = false;
    std::optional<UIWalkStateData> m_Walk;
    std::shared_ptr<WalkModeInstruction> m_WalkModeInstruction;
    Vec3 m_Destination{0};
    bool m_IsPlacementMode = false;
    bool m_HasFinishPlacement = true;
    bool m_IsInit = false;
    bool m_IsResetingPosition = false;
    bool m_CancelWalkMode = false;
    bool m_IsActivated = false;
    RoutineHandle m_CloseStatus;
    RoutineHandle m_Positioning;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
