#pragma once

#include "engine/widgets/WidgetPart.h"
#include "engine/widgets/builder/Element.h"
#include "touch_ui/dial/CircularGraduation.h"
#include "touch_ui/dial/DialScaling.h"

#include <vector>

namespace Quarn {

class Label;
class Picture;

enum class MarkedEntryType { Increments = 0, Manual = 1 };

struct DialSettings {
    MarkedEntryType markedEntryType = MarkedEntryType::Manual;
    NumberType displayNumberType = NumberType::Int;
    float markedEntryFontSize = 12.0f;
    Orientation orientation = Orientation::Left;
    int markedEntrySegmentCount = 5;
    float minimumValue = 0.0f;
    float maximumValue = 10.0f;
    std::vector<float> markedEntries;
    /// Half the visible arc, in degrees.
    float angularRange = 90.0f;
    /// Pixels around the centre within which a drag turns nothing.
    float deadZoneRadius = 20.0f;
    float markedEntryRadius = 165.0f;
    bool tapToJumpToEntry = false;
    float scaleDensityHint = 0.0f;
    bool restrictSelectionToEntries = false;
    float angularSnapThreshold = 0.0f;
    bool snapOnPointerUp = false;
    bool snapOnPointerDrag = false;
    float snapKineticEnergyThreshold = 0.0f;
    float exitSnapAngularThreshold = 0.0f;
    Vec2 scaleRadiusMinMax{0.0f};
    Color scaleColor{1, 1, 1, 1};
    float scaleAntialiasing = 1.0f;
};

/// A dial half hidden at a screen edge: the user drags its ring, and the value under the fixed arrow is chosen.
///
/// The object has the children "Ring" (the disc that turns and takes the drags, with the marks and the picture
/// "Scale" under it), "Selector Background" (whose first label shows the value) and "Arrow". Marks are built from
/// `markTemplate`: a widget with a child "Button" that holds a label.
class DialControl final : public WidgetPart {
public:
    static constexpr float k_relativeAngleErrorMargin = 0.15f;

    DialControl(DialSettings settings, Ui::Element markTemplate);
    ~DialControl() override;

    float selectedValue() const { return m_SelectedValue; }
    /// Clamps to the bounds and turns the ring; raises nothing.
    void SetSelectedValue(float value);
    float minimumValue() const { return m_Settings.minimumValue; }
    float maximumValue() const { return m_Settings.maximumValue; }
    /// Only in Increments mode; Manual dials take their bounds from their entries.
    void SetMinimumValue(float value);
    void SetMaximumValue(float value);
    float angularRange() const { return m_Settings.angularRange; }
    /// Manual mode only; throws `std::logic_error` otherwise.
    void SetMarkedEntries(std::vector<float> entries);
    void SetScaler(IScaler& scaler);
    void SetLabelConverter(ILabelConverter& converter);

    /// The values of the marks, as the next rebuild will place them.
    std::vector<float> CurrentEntries() const;
    /// Rounds an inner mark to a short number that stays within a fraction of a segment of where it was.
    float RoundNumberHeuristic(float value, float gap) const;
    /// The pointer's unsigned angle, in degrees, from the direction the dial faces.
    float PointerAngle(Vec2 pointer) const;

    Event<float> onSelectedValueChanged;

private:
    struct EntryObject {
        Handle<SceneObject> object;
        Handle<Label> text;
        Subscription tap;
    };

    void OnEnable() override;
    void OnUpdate() override;
    void OnFixedStep() override;

    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);
    std::pair<float, bool> TrySnap(float value, float threshold) const;
    float NearestEntry(float value) const;
    float ValueToAngle(float value) const;
    float AngleToValue(float angle) const;
    void RebuildEntries();
    void UpdateLabelFades();

    DialSettings m_Settings;
    Ui::Element m_MarkTemplate;
    IScaler* m_Scaler = &DefaultScaler::Shared();
    ILabelConverter* m_LabelConverter = &DefaultConverter::Shared();
    Handle<Widget> m_Rect;
    Handle<Label> m_SelectedEntryLabel;
    Handle<Picture> m_ScaleGraphic;
    Vec2 m_CenterPoint{};
    bool m_Snapped = false;
    float m_DialAngle = 0.0f;
    float m_LastDialAngle = 0.0f;
    float m_LastSnapDialAngle = 0.0f;
    float m_SelectedValue = 0.0f;
    float m_LastSelectedValue = 0.0f;
    bool m_EntriesNeedUpdate = true;
    std::optional<float> m_CachedAngleForLabelAlphaUpdate;
    CircularGraduation m_CircularGraduation;
    std::vector<Handle<SceneObject>> m_EntryObjectPool;
    std::vector<EntryObject> m_ActiveEntryObjects;
    std::vector<float> m_CachedCurrentEntries;
    float m_AngularVelocity = 0.0f;
    double m_LastMotionTime = 0.0;
    float m_SnapKineticEnergy = 0.0f;
    float m_LastSnapDirection = 0.0f;
    Subscriptions m_Triggers;
};

} // namespace Quarn
