#pragma once

#include "core/Handle.h"

#include <string>

namespace Quarn {

class SceneObject;

enum class ToolType { None, SelectTool, OrbitTool, ZoomTool, PanTool, ClippingTool, SunstudyTool, AnnotationTool };
enum class OrbitType { None = -1, WorldOrbit, OrbitAtSelection, OrbitAtPoint };
enum class ClippingTool { AddXPlane, AddYPlane, AddZPlane };
enum class InfoType { Info, Debug };

/// The collaborator whom the camera follows.
struct FollowUserTool {
    /// The matchmaker id; empty while nobody is followed.
    std::string userId;
    Handle<SceneObject> userObject;

    bool operator==(const FollowUserTool&) const = default;
};

/// The active tool and its options.
struct ToolState {
    ToolType activeTool = ToolType::None;
    OrbitType orbitType = OrbitType::WorldOrbit;
    ClippingTool clippingTool = ClippingTool::AddXPlane;
    InfoType infoType = InfoType::Info;
    FollowUserTool followUserTool;

    bool operator==(const ToolState&) const = default;
};

/// Which of the option tools may be used.
struct SettingsToolStateData {
    bool bimFilterEnabled = false;
    bool sceneOptionEnabled = false;
    bool sunStudyEnabled = false;

    static constexpr SettingsToolStateData defaultData() { return {true, true, true}; }

    bool operator==(const SettingsToolStateData&) const = default;
};

} // namespace Quarn
