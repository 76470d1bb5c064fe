#pragma once

#include "app/state/records/InstructionUI.h"
#include "core/Handle.h"

#include <optional>

namespace Quarn {

class SceneObject;

/// The kind of surface that a placement flow is looking for.
enum class PlacementRule { None, FloorPlacementRule, TableTopPlacementRule, WallPlacementRule };

/// Which AR controls may be used, and which indicators show.
struct ARToolStateData {
    bool selectionEnabled = false;
    bool navigationEnabled = false;
    bool previousStepEnabled = false;
    bool okEnabled = false;
    bool cancelEnabled = false;
    bool scaleEnabled = false;
    bool wallIndicatorsEnabled = false;
    bool anchorPointsEnabled = false;
    bool arWallIndicatorsEnabled = false;
    bool arAnchorPointsEnabled = false;
    bool rotateEnabled = false;
    bool measureToolEnabled = false;
    /// When set, it decides whether OK may be pressed.
    std::shared_ptr<IUIButtonValidator> okButtonValidator;

    static ARToolStateData defaultData() { return {.okEnabled = true}; }

    bool operator==(const ARToolStateData&) const = default;
};

/// What the placement steps have chosen so far. Locations are in world space.
struct ARPlacementStateData {
    Handle<SceneObject> modelFloor;
    /// The model's walls A and B, and the corner where they meet its floor.
    Handle<SceneObject> firstSelectedPlane;
    Handle<SceneObject> secondSelectedPlane;
    Vec3 modelPlacementLocation{0};
    /// The same in the real room.
    Handle<SceneObject> arFloor;
    Handle<SceneObject> firstARSelectedPlane;
    Handle<SceneObject> secondARSelectedPlane;
    Vec3 arPlacementLocation{0};
    /// The direction to which the model's wall A is turned.
    Vec3 arPlacementAlignment{0, 0, 1};
    PlacementRule placementRule = PlacementRule::None;
    bool validTarget = false;
    float beamHeight = 0;

    bool operator==(const ARPlacementStateData& other) const;
};

/// The AR record.
struct UIARStateData {
    bool arEnabled = false;
    InstructionUIState instructionUIState = InstructionUIState::Init;
    std::shared_ptr<IInstructionUI> currentInstructionUI;
    int instructionUIStep = 0;
    int numProxyInstances = 0;
    ARToolStateData arToolStateData = ARToolStateData::defaultData();
    ARPlacementStateData placementStateData;
    /// The flow that the user chose. Not compared.
    std::optional<ARMode> arMode;

    bool operator==(const UIARStateData& other) const;
};

} // namespace Quarn
