#pragma once

#include "app/state/records/ToolState.h"
#include "navigation/ar/InstructionFlow.h"

#include <memory>

namespace Quarn {

class Material;
class SceneObject;
class SpatialOrientedPlaneSelector;

/// Wall A and wall B must be big enough to have been meant.
struct WallSizeValidation final : IPlacementValidation {
    float minBoundsMagnitude = 1;

    explicit WallSizeValidation(float minimum) : minBoundsMagnitude(minimum) {}
    bool IsValid(const ARPlacementStateData& placement, ModalPopupData& error) const override;
};

/// The wall now selected must meet wall A at something like a right angle, seen from above.
struct ParallelWallValidation final : IPlacementValidation {
    float minPlaneNormalDot = 0.3f;

    explicit ParallelWallValidation(float maximumDot) : minPlaneNormalDot(maximumDot) {}
    bool IsValid(const ARPlacementStateData& placement, ModalPopupData& error) const override;
};

/// Puts the model at full size by matching one of its corners to a corner of the room: the floor and two walls are
/// picked on the model in 3D, then the floor and two walls among the detected planes, and the model is moved and
/// turned so that the corners and the walls A meet.
class WallBasedInstructionUI final : public InstructionFlow {
public:
    enum Step {
        Init,
        AlignModelView,
        FindModelFloor,
        FindFirstWall,
        FindSecondWall,
        ConfirmAnchorPoint,
        FindTheFloor,
        FindFirstARWall,
        FindSecondARWall,
        ConfirmARAnchorPoint,
        OnBoardingComplete
    };

    static constexpr const char* k_Texts[] = {
        "",
        "1/9: Focus on the area with the corner that will be matched to the real world and press OK to get started",
        "2/9: Select the floor that will form the corner of the walls and press OK",
        "3/9: Select wall A that will form a corner and press OK",
        "4/9: Select wall B that will form a corner with wall A and press OK",
        "5/9: Corner point generated, press OK to confirm",
        "6/9: Pan your device aiming at the ground to find a horizontal surface and then press OK",
        "7/9: Select the first plane which will match Wall A and press OK",
        "8/9: Select the second plane which will match Wall B and press OK",
        "9/9: Corner established, press OK to place and match the model",
    };

    WallBasedInstructionUI();
    ~WallBasedInstructionUI() override;

    ARMode arMode() const override { return ARMode::WallBased; }
    void Cancel() override;
    void Reset() override;
    bool ButtonValidate() override;

private:
    std::map<int, InstructionUIStep> BuildSteps() override;

    void Start();
    void AlignModelViewStep();
    void FindModelFloorStep();
    void FindWallStep(Step step);
    void KeepModelPlane(Handle<SceneObject> ARPlacementStateData::*field, const char* name, bool floor);
    void KeepWallBAndComputeCorner();
    void ConfirmCorner();
    void BackToThe3DView();
    void EnterAR();
    void FindARFloor();
    void FindARWall(Step step);
    void KeepARPlane(Handle<SceneObject> ARPlacementStateData::*field, const char* name, bool alignment);
    void ConfirmARCorner();
    void BackFromPlacement();
    void Complete();
    void Drop(Handle<SceneObject> ARPlacementStateData::*field);
    void SetTool(ToolType tool);

    std::shared_ptr<SpatialOrientedPlaneSelector> m_PlaneSelector;
    std::shared_ptr<Material> m_PlaneSelectionMaterial;
    std::shared_ptr<Material> m_FloorSelectionMaterial;
    /// Whether the planes met in a corner; zero is a corner like any other.
    bool m_ModelCornerFound = false;
    bool m_ARCornerFound = false;
};

} // namespace Quarn
