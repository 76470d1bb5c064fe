#pragma once

#include "app/state/records/AnnotationUIData.h"
#include "app/state/records/MeasureToolStateData.h"
#include "engine/scene/Component.h"
#include "streaming/picking/PickResult.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class SpatialSelector;
class XRRay;
struct ExternalToolStateData;
struct UIStateData;

/// Points the controller's ray into the model while a tool that picks is on, marks the nearest hit, and selects it on
/// "VR/Select". Pressing again at the same spot steps to the next object behind it.
class VRSelector final : public Component {
public:
    /// @param controller whose pose gives the ray
    VRSelector(SceneObject& controller, XRRay& ray, SceneObject& marker);
    ~VRSelector() override;

    /// How far from the last press a press still counts as the same spot.
    float tolerance = 1;

private:
    void OnUpdate() override;
    void OnStateChanged(const UIStateData& state);
    void OnToolsChanged(const ExternalToolStateData& tools);
    void OnSelect();
    void ShowMarker(bool shown);
    void CleanCache();

    Handle<SceneObject> m_Controller;
    Handle<XRRay> m_Ray;
    Handle<SceneObject> m_Marker;
    std::shared_ptr<SpatialSelector> m_ObjectPicker;
    bool m_CanSelect = false;
    bool m_IsVREnabled = false;
    bool m_IsSelectToolActive = false;
    bool m_IsMeasureToolEnabled = false;
    bool m_IsAnnotationToolEnabled = false;
    std::optional<MeasureToolStateData> m_CachedMeasureTool;
    std::optional<AnnotationUIData::ToolState> m_CachedAnnotationTool;
    std::string m_CurrentUserId;
    std::vector<PickResult> m_Results;
    std::optional<Vec3> m_PreviousPoint;
    Handle<SceneObject> m_PreviousObject;
    int m_Index = 0;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
