#pragma once

#include "app/state/LastSeen.h"
#include "app/state/records/ExternalToolStateData.h"
#include "app/state/records/RoomConnectionStateData.h"
#include "app/state/records/UIProjectStateData.h"
#include "app/state/records/UISessionStateData.h"
#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"
#include "streaming/picking/PickResult.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class Camera;
class SpatialSelector;
class Texture;
class UIStateManager;
struct PointerEvent;

/// Turns taps on the model into the local user's selection, and keeps one outline for each user whose selection is
/// shown: the local one from the project record, the others from the room record.
///
/// A tap with the select tool picks what lies under the pointer, nearest first, leaving out what a highlight dims; a
/// tap within `m_Tolerance` of the last one steps to the next object behind.
class UISelectionController : public Component {
public:
    /// One outline to draw.
    struct SelectionData {
        std::string userId;
        int colorId = 0;
        /// The object that carries the metadata.
        Handle<SceneObject> selectedObject;
    };

    /// In pixels.
    float m_Tolerance = 10;
    Color m_DefaultColor = Color::FromBytes(255, 102, 0);

    explicit UISelectionController(UIStateManager& store);

    /// Selects as the given record says.
    static void SendSelection(const ObjectSelectionInfo& selection);

    const std::vector<SelectionData>& SelectedDatas() const { return m_SelectedDatas; }
    /// What a tap at this screen point does, as a click that reached no control would.
    void Tap(Vec2 screenPoint);

protected:
    virtual void ChangePalette(std::shared_ptr<Texture> palette) = 0;
    virtual void UpdateMultiSelection() = 0;

    std::vector<SelectionData> m_SelectedDatas;

private:
    void OnStateChanged(const UIStateData& state);
    void OnProjectStateChanged(const UIProjectStateData& project);
    void OnSessionStateChanged(const UISessionStateData& session);
    void OnRoomStateChanged(const RoomConnectionStateData& room);
    void OnExternalToolChanged(const ExternalToolStateData& tools);
    void BuildPalette(const SharedList<Color>& palette);
    Routine HighlightWait();
    Camera* PickCamera();

    UIStateManager& m_Store;
    std::vector<PickResult> m_Results;
    HighlightFilterInfo m_CurrentHighlightFilter;
    ObjectSelectionInfo m_CurrentObjectSelectionInfo;
    Handle<SceneObject> m_CurrentSelectedSceneObject;
    std::optional<Vec2> m_PreviousScreenPoint;
    bool m_SelectMode = false;
    std::optional<ToolState> m_CachedToolState;
    std::optional<MeasureToolStateData> m_CachedMeasureToolStateData;
    LastSeen<DialogType> m_CachedActiveDialog;
    RuntimeProjectPtr m_CachedActiveProject;
    std::optional<SharedList<Color>> m_CachedColorPalette;
    std::shared_ptr<SpatialSelector> m_ObjectPicker;
    Handle<Camera> m_Camera;
    std::string m_CurrentUserId;
    std::optional<LoginState> m_LoginState;
    /// Set while the local user's id changes hands, which the store's echo must not start again.
    bool m_SwitchingUserId = false;
    RoutineHandle m_HighlightWait;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
