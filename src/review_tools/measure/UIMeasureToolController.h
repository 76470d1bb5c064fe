#pragma once

#include "app/state/records/DragStateData.h"
#include "app/state/records/ExternalToolStateData.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "review_tools/measure/AnchorSelector.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class Button;
class Camera;
class DraggableButton;
class LineVisual;
class Label;
class MeshVisual;
class Widget;
class UIStateManager;

/// Places two points on the model and shows the straight distance between them: a cursor at each point, a line
/// between them and a label in metres. Each tap on the model places the next point; once both are placed, a tap on a
/// cursor selects it and the drag pad below it moves that point. Points snap to a corner of the surface nearby.
///
/// Every pick goes through the store as SetMeasureToolOptions; the tool follows the record that the store announces.
class UIMeasureToolController final : public Component {
public:
    static constexpr const char* instructionStart = "Tap anywhere on the model to place a measurement point.";
    static constexpr const char* m_InstructionTapOnSurface =
        "/!\\ The point did not register. Tap on a surface to add a measurement point.";

    /// Screen pixels between a cursor and its drag pad.
    float m_Offset = 70;
    /// A drag of the pad must move it this many pixels to pick again.
    double m_Tolerance = 0.1;
    /// The label shows only when the segment is at least this long on screen.
    float m_MeasureTextWidthMin = 150;
    /// How far a tap may land from a cursor to take it, in pixels.
    float cursorTapRadius = 30;

    explicit UIMeasureToolController(UIStateManager& store);
    ~UIMeasureToolController() override;

    /// A tap or click on the model, as "MeasureTool/Select" gives it.
    void Tap(Vec2 screenPoint);
    /// The drag pad's gestures, at the pointer's screen position.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void EndDrag(Vec2 screenPoint);
    /// Takes both points away.
    void Reset();
    /// The widget that shows the distance, placed at the middle of the line on screen.
    void SetLabel(Widget& label, Label& text);
    /// The pad below the selected cursor, whose drag moves that point.
    void SetDragPad(Widget& widget, DraggableButton& pad);
    /// The button that takes both points away, shown while the tool is on.
    void SetResetButton(Widget& widget, Button& button);

    /// In VR: the cursors that stand for the two points from now on, with the visuals that show which is selected.
    /// Both points are taken away first.
    void UseCursors(std::array<Handle<SceneObject>, 2> cursors, std::array<Handle<MeshVisual>, 2> visuals);
    /// Back to the cursors of the screen.
    void UseScreenCursors();
    /// In VR, the hand whose ray places and moves the points.
    void SetRightController(SceneObject* controller) { m_RightController = controller; }
    void SelectVRCursor(int cursor) { SelectCursor(cursor); }
    void UnselectVRCursor() { UnselectCursor(); }
    /// Moves the selected point to where the right hand's ray meets the model.
    void DragVR();

    /// Such as "4.85 m"; empty until both points are placed.
    const std::string& MeasureText() const { return m_MeasureText; }
    bool IsLabelShown() const { return m_LabelShown; }
    float LabelAngle() const { return m_LabelAngle; }
    const std::vector<PointAnchor>& Anchors() const { return m_AnchorsList; }
    std::optional<int> SelectedAnchor() const { return m_CurrentSelectedAnchorIndex; }
    const LineVisual& Line() const { return *m_Line; }
    bool IsLineDotted() const;
    SceneObject& Cursor(int index) const { return *m_Cursors[index]; }

private:
    struct CursorPair {
        int anchorIndex = 0;
        int cursor = 0;
    };

    void OnUpdate() override;
    void OnExternalToolChanged(const ExternalToolStateData& tools);
    void OnDragStateChanged(const DragStateData& drag);
    /// Picks under a screen point into the record's list. False when nothing that can be measured was hit.
    bool Pick(const Ray& ray, SharedList<Handle<AnchorSelectionContext>>& contexts);
    /// The ray of a tap: through the screen point, or in VR along the right hand.
    std::optional<Ray> TapRay(Vec2 screenPoint);
    void SubscribeInput(bool on);
    void UpdateAnchors(const MeasureToolStateData& record, std::optional<int> cursor);
    void PlaceCursor(int cursor, const PointAnchor& anchor);
    void SetLineUI();
    void SelectCursor(int cursor);
    void UnselectCursor();
    bool IsShown(int cursor) const;
    void SetPadShown(bool shown);
    Camera* MainCamera();
    int PadHash() const;

    UIStateManager& m_Store;
    std::shared_ptr<AnchorSelector> m_AnchorPicker = std::make_shared<AnchorSelector>();
    std::optional<MeasureToolStateData> m_CachedMeasureToolStateData;
    std::optional<MeasureToolStateData> m_AnchorCachedRecord;
    std::optional<DragStateData> m_CachedDragStateData;
    std::optional<int> m_CurrentSelectedAnchorIndex;
    std::vector<PointAnchor> m_AnchorsList;
    std::vector<CursorPair> m_AnchorIndexToCursorObject;
    std::vector<PickResult> m_Results;
    std::optional<Vec2> m_PreviousPadPosition;
    std::optional<Ray> m_PreviousVRRay;
    bool m_CreatePointOnScreen = false;
    bool m_PadShown = false;
    Vec2 m_PadPosition{0};
    bool m_LabelShown = false;
    Vec2 m_LabelPosition{0};
    /// Degrees counter-clockwise, so that the label runs along the line.
    float m_LabelAngle = 0;
    std::string m_MeasureText;

    Handle<Camera> m_MainCamera;
    Handle<SceneObject> m_Visuals;
    Handle<Widget> m_LabelWidget;
    Handle<Label> m_LabelText;
    /// The cursors in use, on screen or in VR.
    std::array<Handle<SceneObject>, 2> m_Cursors;
    std::array<Handle<MeshVisual>, 2> m_CursorVisuals;
    std::array<Handle<SceneObject>, 2> m_ScreenCursors;
    std::array<Handle<MeshVisual>, 2> m_ScreenCursorVisuals;
    Handle<SceneObject> m_RightController;
    Handle<Widget> m_PadWidget;
    Handle<Widget> m_ResetButton;
    bool m_IsVR = false;
    Handle<LineVisual> m_Line;
    MaterialPtr m_SelectedCursorMaterial;
    MaterialPtr m_UnselectedCursorMaterial;
    MaterialPtr m_PlainLineMaterial;
    MaterialPtr m_DotedLineMaterial;
    Subscriptions m_Subscriptions;
    Subscription m_Select;
    Subscription m_VRSelect;
    Subscription m_VRReset;
    Subscriptions m_WidgetEvents;
};

} // namespace Quarn
