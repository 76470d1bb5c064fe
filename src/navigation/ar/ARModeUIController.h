#pragma once

#include "app/state/records/UIARStateData.h"
#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quarn {

class ARSession;
class ARSessionCamera;
class Camera;
class FreeFlyCamera;
class Raycaster;

/// Switches between the 3D view and the AR view, and hands control to the placement flow that the user chose.
class ARModeUIController final : public Component {
public:
    struct Settings {
        /// Degrees of turn per inch that a finger drags.
        float rotationRateDegreesDrag = 100;
        std::vector<std::shared_ptr<IInstructionUI>> instructionUIList;
        Handle<SceneObject> instructionUI;
    };

    ARModeUIController(ARSession& session, Camera& camera, Raycaster& raycaster, Settings settings);
    ~ARModeUIController() override;

    Raycaster* GetRaycaster() const { return m_Raycaster.Get(); }
    /// The scales that a pinch chooses from, smallest first.
    static constexpr ArchitectureScale k_Scales[] = {
        ArchitectureScale::OneToOne,         ArchitectureScale::OneToFive,
        ArchitectureScale::OneToTen,         ArchitectureScale::OneToTwenty,
        ArchitectureScale::OneToFifty,       ArchitectureScale::OneToOneHundred,
        ArchitectureScale::OneToTwoHundred,  ArchitectureScale::OneToThreeHundred,
        ArchitectureScale::OneToFourHundred, ArchitectureScale::OneToFiveHundred,
        ArchitectureScale::OneToOneThousand, ArchitectureScale::OneToFiveThousand};
    /// Of two as near, the smaller N.
    static ArchitectureScale NearestScale(float target);

    /// The card chooser says so before it sends the choice, which restarts the flow even if it is the one running.
    void ExpectCardChoice() { m_CardChosen = true; }
    IInstructionUI* CurrentInstructionUI() const { return m_CurrentInstructionUI.get(); }

    /// The table through which flows find the scene's objects by name.
    void SetReferenceValue(const std::string& name, Handle<SceneObject> object);
    Handle<SceneObject> GetReferenceValue(const std::string& name, bool& idValid) const;
    void ClearReferenceValue(const std::string& name);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnStateChanged(const UIStateData& state);
    void OnARStateChanged(const UIARStateData& ar);
    void EnterAR();
    void LeaveAR();
    void OnRotate(Vec2 delta);
    void OnScaleStarted(const struct ActionContext& context);
    void OnScalePerformed(const struct ActionContext& context);
    Routine StartSoon();

    ARSession& m_Session;
    Handle<Camera> m_Camera;
    Handle<ARSessionCamera> m_SessionCamera;
    Handle<Raycaster> m_Raycaster;
    Handle<FreeFlyCamera> m_PausedRig;
    Settings m_Settings;
    std::vector<std::string> m_PropertyNameList;
    std::vector<Handle<SceneObject>> m_ReferenceList;

    bool m_ToolbarsEnabled = false;
    bool m_CardChosen = false;
    std::optional<InstructionUIState> m_CachedInstructionUI;
    std::optional<bool> m_CachedOperationCancelled;
    std::optional<bool> m_CachedAREnabled;
    bool m_CachedRotateEnabled = false;
    bool m_CachedScaleEnabled = false;
    float m_InitialScaleSize = 0;
    std::optional<ArchitectureScale> m_CachedModelScale;
    bool m_ScaleActionInProgress = false;
    Subscription m_PinchFinished;
    std::optional<ARMode> m_ArMode;
    std::optional<DialogType> m_CurrentActiveDialog;
    std::shared_ptr<IInstructionUI> m_CurrentInstructionUI;
    float m_InitialNearClippingPlane = 0.1f;
    float m_InitialFarClippingPlane = 1000;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
