/*
 * Builds the review tools' widgets in the shell: two toolbars of dials, the clipping picker, the
 * measure tool's label, drag pad and reset bar, and then the filter, BIM and sun study panels.
 * Elements are bound to local handles, which are read once the shell has built them, so the dial
 * and clipping controllers are added after their widgets. The ReviewTools component comes first,
 * because it keeps the dial buttons' subscriptions and its measure tool receives the marker
 * widgets.
 */
#include "review_tools/ReviewToolsLayout.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/shell/layout/ShellPlaces.h"
#include "app/state/SunStudyTexts.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "review_tools/ReviewTools.h"
#include "review_tools/bim/BimUIController.h"
#include "review_tools/clipping/ClippingToolUIController.h"
#include "review_tools/filters/FiltersUIController.h"
#include "review_tools/measure/DraggableButton.h"
#include "review_tools/measure/UIMeasureToolController.h"
#include "review_tools/sun/SunDials.h"
#include "review_tools/sun/SunStudyUIController.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/dial/DialScaling.h"

#include <cmath>

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_DialRadius = 84;

/// Months by their short names on the month dial; 13, its end, has none.
class MonthNames final : public ILabelConverter {
public:
    // The cast drops the fraction, so a dial standing at 3.9 still shows the name of month 3.
    std::string ConvertTickLabels(float value) const override {
        return std::string(SunStudyTexts::NameOfMonth(static_cast<int>(value)));
    }
    std::string ConvertSelectedValLabel(float value, bool) const override { return ConvertTickLabels(value); }
};

/// The hour as a whole number, on the marks and the selection alike.
class WholeHours final : public ILabelConverter {
public:
    std::string ConvertTickLabels(float value) const override { return std::to_string(static_cast<int>(value)); }
    std::string ConvertSelectedValLabel(float value, bool) const override { return ConvertTickLabels(value); }
};

/// Angles: whole degrees on the marks, two decimals on the selection, as the status line shows them.
class Degrees final : public ILabelConverter {
public:
    std::string ConvertTickLabels(float value) const override {
        // Rounds instead of cutting off, so that 44.6 reads as 45 and not as 44.
        return std::to_string(static_cast<int>(std::lround(value))) + "\u00B0";
    }
    std::string ConvertSelectedValLabel(float value, bool) const override {
        return DefaultConverter::Shared().ConvertSelectedValLabel(value, false) + "\u00B0";
    }
};

// The marks are passed in by the caller, hence the manual entry type. They sit on a circle of
// k_DialRadius, which HalfDial also uses to work out the size of the whole dial.
DialSettings DialOf(float minimum, float maximum, std::vector<float> marks) {
    return {.markedEntryType = MarkedEntryType::Manual,
            .displayNumberType = NumberType::Float,
            .orientation = Orientation::Left,
            .minimumValue = minimum,
            .maximumValue = maximum,
            .markedEntries = std::move(marks),
            .markedEntryRadius = k_DialRadius};
}

// Lists the marks from one end to the other, both included: Steps(0, 24, 3) gives the nine values
// 0, 3, 6 and so on to 24. The step must be above zero, or the loop does not end.
std::vector<float> Steps(float from, float to, float step) {
    std::vector<float> marks;
    // The small tolerance keeps the last mark when repeated float additions land just above the
    // end.
    for (float value = from; value <= to + 1e-3f; value += step)
        marks.push_back(value);
    return marks;
}

/// A dial whose right half hangs off the screen, in a slot half its width.
Element HalfDial(std::string name, DialSettings settings, Handle<DialControl>& bound) {
    // With a radius of 84 the diameter is 2 * 84 + 96 = 264. The dial is shifted right by half of
    // that, 132, and its slot is 132 + 16 = 148 wide and 264 high.
    const float diameter = 2 * k_DialRadius + 96;
    // Made before the name is moved into the dial below, which leaves nothing to rely on in it.
    std::string slot = name + " Slot";
    return Area(std::move(slot),
                {Dial(std::move(name), std::move(settings)).At(Anchor::Right, {diameter / 2, 0}).Bind(bound)})
        .Size(diameter / 2 + 16, diameter);
}

/// Reset, to the other dial, and close.
struct DialButtons {
    Handle<Button> reset;
    Handle<Button> secondary;
    Handle<Button> close;

    // Binds the three buttons to this struct's own handles, so the struct has to outlive the
    // building of the row. The prefix keeps the two rows apart by name, as in "Time Reset" and
    // "Angles Reset".
    Element Build(const std::string& prefix) {
        return Row({IconButton(prefix + " Reset", "restart_alt").Bind(reset),
                    IconButton(prefix + " Secondary", "swap_horiz").Bind(secondary),
                    IconButton(prefix + " Close", "close").Bind(close)})
            .Gap(8);
    }
};

} // namespace

// The tools are created before any widget, since the steps below hand them subscriptions and
// measure widgets as they go.
ReviewTools& BuildReviewTools(ShellLayout& shell, UIStateManager& store, Light& sun, const Platform& platform) {
    ReviewTools& tools = shell.Owner().CreateChild("Review Tools").Add<ReviewTools>(store, sun, platform);

    // The time dial: hours of the day above, months below.
    static WholeHours hours;
    // Static, like the hours above, because the dials go on asking their converters for labels
    // after this function has returned.
    static MonthNames months;
    // Empty until the toolbar is built; the converters and the controller below dereference them,
    // so they must come after AddToolbar.
    Handle<DialControl> hourDial, monthDial;
    DialButtons timeButtons;
    Widget& time = shell.AddToolbar(
        ToolbarType::TimeOfDayYearDial,
        Column({HalfDial("Hour Dial", DialOf(0, 24, Steps(0, 24, 3)), hourDial),
                HalfDial("Month Dial", DialOf(1, 13, Steps(1, 13, 1)), monthDial), timeButtons.Build("Time")})
            .Named("Time Dial")
            .Gap(8));
    hourDial->SetLabelConverter(hours);
    monthDial->SetLabelConverter(months);
    auto& timeController = time.Owner().Add<TimeRadialUIController>(store, *hourDial, *monthDial);
    // The lambdas refer to the controller on the toolbar's object, not to a local of this
    // function. Keep ties each subscription to the tools, as the local handles go away on return.
    tools.Keep(timeButtons.reset->clicked.Subscribe([&timeController] { timeController.Reset(); }));
    tools.Keep(timeButtons.secondary->clicked.Subscribe([&timeController] { timeController.SecondaryButton(); }));
    tools.Keep(timeButtons.close->clicked.Subscribe([&timeController] { timeController.MainButton(); }));

    // The sun turned by hand.
    Handle<DialControl> altitudeDial, azimuthDial;
    DialButtons angleButtons;
    // Altitude gets seven marks, 0 to 90 in steps of 15. Azimuth gets nine, 0 to 360 in steps of
    // 45, with both ends of the full turn marked.
    Widget& angles = shell.AddToolbar(
        ToolbarType::AltitudeAzimuthDial,
        Column({HalfDial("Altitude Dial", DialOf(0, 90, Steps(0, 90, 15)), altitudeDial),
                HalfDial("Azimuth Dial", DialOf(0, 360, Steps(0, 360, 45)), azimuthDial), angleButtons.Build("Angles")})
            .Named("Sun Angles Dial")
            .Gap(8));
    static Degrees degrees;
    altitudeDial->SetLabelConverter(degrees);
    azimuthDial->SetLabelConverter(degrees);
    auto& anglesController = angles.Owner().Add<AltitudeAzimuthRadialUIController>(store, *altitudeDial, *azimuthDial);
    tools.Keep(angleButtons.reset->clicked.Subscribe([&anglesController] { anglesController.Reset(); }));
    tools.Keep(angleButtons.secondary->clicked.Subscribe([&anglesController] { anglesController.SecondaryButton(); }));
    tools.Keep(angleButtons.close->clicked.Subscribe([&anglesController] { anglesController.MainButton(); }));

    // The clipping picker: a plane across each axis.
    Widget& clipping = shell.AddButton(ButtonSlot::Clipping, BarButton("Clipping", "content_cut"));
    // Sized up front because the buttons bind to its elements by position. The order matters too:
    // the controller casts the index of the tapped button to a ClippingTool, so X is 0, Y is 1 and
    // Z is 2.
    std::vector<Handle<Button>> planes(3);
    Widget& picker = shell.AddDialog(
        DialogType::ClippingTool, DialogPlace::BesideLeftBar,
        Panel("Clipping Picker", {PanelHeader("Clipping plane"),
                                  Row({TextButton("X", "X").Bind(planes[0]), TextButton("Y", "Y").Bind(planes[1]),
                                       TextButton("Z", "Z").Bind(planes[2])})
                                      .Gap(8),
                                  Caption("Only the choice of plane is kept: the model is not cut.")
                                      .Tint(GetTheme().textMuted)
                                      .Wrap()
                                      .MaxWidth(256)}));
    // The handles are copied here, after AddDialog has filled them. The true makes a tap on a
    // plane close the picker, and the last argument is the bar button that opens and closes it.
    picker.Owner().Add<ClippingToolUIController>(planes, true, Handle<ToolButton>(clipping.Owner().Get<ToolButton>()));

    // The distance, on a pill at the middle of the measured line.
    Handle<Label> distance;
    // Built straight into the marker layer, outside any toolbar or dialog. The measure tool gets
    // both the pill and the text inside it.
    Widget& label = Panel("Measure Label", {Body().Named("Distance").Bind(distance)})
                        .Padding({4, 8, 4, 8})
                        .Build(shell.GetLayer(ShellLayer::Markers));
    tools.MeasureTool().SetLabel(label, *distance);

    // The pad below the selected point, which the finger drags instead of covering the point itself.
    const Theme& theme = GetTheme();
    Handle<DraggableButton> pad;
    // Bind follows With, so pad receives the DraggableButton component, while Build returns the
    // widget that carries it. The measure tool needs both. The side is one grid step larger than
    // the theme's touch target.
    Widget& padWidget = Element("Measure Drag Pad", {Icon("open_with").Tint(theme.textStrong).At(Anchor::Center)})
                            .Size(theme.touchTarget + theme.grid)
                            .Background(theme.accent)
                            .Border(theme.textStrong.WithAlpha(0.8f), 2)
                            .Shadow(theme.panelShadow / 2)
                            .Round()
                            .With<DraggableButton>()
                            .Bind(pad)
                            .Build(shell.GetLayer(ShellLayer::Markers));
    tools.MeasureTool().SetDragPad(padWidget, *pad);

    // Takes both points away; shown while the tool is on.
    Handle<Button> clearPoints;
    Widget& resetBar =
        Toolbar("Measure Bar", StackDirection::Row,
                {TextButton("Measure Reset", "Clear points", ButtonKind::Quiet, "restart_alt").Bind(clearPoints)})
            .At(Anchor::BottomRight, {-ShellMetrics::k_Margin, ShellMetrics::k_Margin})
            .Build(shell.GetLayer(ShellLayer::Bars));
    // The bar is passed along with its button, so that the measure tool can show and hide the
    // whole bar.
    tools.MeasureTool().SetResetButton(resetBar, *clearPoints);

    // These panels need nothing from the handles above. The controller reference that the BIM
    // panel returns can be dropped, because the controller lives on a child of the shell's object.
    FiltersUIController::Build(shell);
    BimUIController::Build(shell, store);
    SunStudyUIController::Build(shell, store);
    return tools;
}

} // namespace Quarn
