#pragma once

#include "navigation/ar/InstructionFlow.h"

namespace Quarn {

/// Puts the model, small, on a table or any level surface: find the surface, place, adjust, done.
class TableTopInstructionUI final : public InstructionFlow {
public:
    enum Step { Init, FindTheFloor, ConfirmPlacement, OnBoardingComplete };

    static constexpr const char* k_FindTheFloorText =
        "Pan your device to find a horizontal surface and then tap or press OK to place the model";
    static constexpr const char* k_ConfirmPlacementText = "Adjust your model as desired and press OK";

    ARMode arMode() const override { return ARMode::TableTop; }
    void Cancel() override;
    void Reset() override;
    bool ButtonValidate() override;

private:
    std::map<int, InstructionUIStep> BuildSteps() override;
    void Start();
    void FindTheFloorStep();
    void ConfirmPlacementStep();
    void Complete();

    bool m_Started = false;
};

/// Puts the model at full size so that a view chosen in 3D lines up with the device: frame the view, find the floor,
/// aim, done.
class ViewBasedInstructionUI final : public InstructionFlow {
public:
    enum Step { Init, AlignModelView, FindTheFloor, ConfirmPlacement, OnBoardingComplete };

    static constexpr const char* k_AlignModelViewText =
        "Position camera to the desired view that will be reflected in AR and press OK to confirm";
    static constexpr const char* k_FindTheFloorText =
        "Pan your device to find a horizontal surface to place your model, press OK to confirm your position";
    static constexpr const char* k_ConfirmPlacementText =
        "Aim at desired spot for your model and press OK to place the model";

    /// @param viewCamera the 3D view's camera, whose pose the user frames before entering AR
    explicit ViewBasedInstructionUI(Handle<SceneObject> viewCamera) : m_ViewCamera(std::move(viewCamera)) {}

    ARMode arMode() const override { return ARMode::ViewBased; }
    void Cancel() override;
    bool ButtonValidate() override;

private:
    std::map<int, InstructionUIStep> BuildSteps() override;

    Handle<SceneObject> m_ViewCamera;
};

} // namespace Quarn
