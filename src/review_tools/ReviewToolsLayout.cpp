#include "review_tools/ReviewToolsLayout.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/SunStudyTexts.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "review_tools/ReviewTools.h"
#include "review_tools/clipping/ClippingToolUIController.h"
#include "review_tools/sun/SunDials.h"
#include "touch_ui/TouchElements.h"

#include <cmath>

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_DialRadius = 96;

/// Months by their short names on the month dial; 13, its end, has none.
class MonthNames final : public ILabelConverter {
public:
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

DialSettings DialOf(float minimum, float maximum, std::vector<float> marks) {
    return {.markedEntryType = MarkedEntryType::Manual,
            .displayNumberType = NumberType::Float,
            .orientation = Orientation::Left,
            .minimumValue = minimum,
            .maximumValue = maximum,
            .markedEntries = std::move(marks),
            .markedEntryRadius = k_DialRadius};
}

std::vector<float> Steps(float from, float to, float step) {
    std::vector<float> marks;
    for (float value = from; value <= to + 1e-3f; value += step)
        marks.push_back(value);
    return marks;
}

/// A dial whose right half hangs off the screen, in a slot half its width.
Element HalfDial(std::string name, DialSettings settings) {
    const float diameter = 2 * k_DialRadius + 96;
    return Area(name + " Slot", {Dial(std::move(name), std::move(settings)).At(Anchor::Right, {diameter / 2, 0})})
        .Size(diameter / 2 + 16, diameter);
}

Element DialButtons(std::string prefix) {
    return Row({IconButton(prefix + " Reset", "restart_alt"), IconButton(prefix + " Secondary", "swap_horiz"),
                IconButton(prefix + " Close", "close")})
        .Gap(8);
}

Button& ButtonOf(Widget& root, const std::string& path) {
    return root.Find(path)->Owner().Get<Button>();
}

DialControl& DialOf(Widget& root, const std::string& path) {
    return root.Find(path)->Owner().Get<DialControl>();
}

} // namespace

ReviewTools& BuildReviewTools(ShellLayout& shell, UIStateManager& store, Light& sun, const Platform& platform) {
    ReviewTools& tools = shell.Owner().CreateChild("Review Tools").Add<ReviewTools>(store, sun, platform);

    // The time dial: hours of the day above, months below.
    static const WholeHours hours;
    static const MonthNames months;
    Widget& time =
        shell.AddToolbar(ToolbarType::TimeOfDayYearDial,
                         Column({HalfDial("Hour Dial", DialOf(0, 24, Steps(0, 24, 3))),
                                 HalfDial("Month Dial", DialOf(1, 13, Steps(1, 13, 1))), DialButtons("Time")})
                             .Named("Time Dial")
                             .Gap(8));
    DialControl& hourDial = DialOf(time, "Hour Dial Slot/Hour Dial");
    DialControl& monthDial = DialOf(time, "Month Dial Slot/Month Dial");
    hourDial.SetLabelConverter(const_cast<WholeHours&>(hours));
    monthDial.SetLabelConverter(const_cast<MonthNames&>(months));
    auto& timeController = time.Owner().Add<TimeRadialUIController>(store, hourDial, monthDial);
    tools.Keep(ButtonOf(time, "Time Reset").clicked.Subscribe([&timeController] { timeController.Reset(); }));
    tools.Keep(
        ButtonOf(time, "Time Secondary").clicked.Subscribe([&timeController] { timeController.SecondaryButton(); }));
    tools.Keep(ButtonOf(time, "Time Close").clicked.Subscribe([&timeController] { timeController.MainButton(); }));

    // The sun turned by hand.
    Widget& angles =
        shell.AddToolbar(ToolbarType::AltitudeAzimuthDial,
                         Column({HalfDial("Altitude Dial", DialOf(0, 90, Steps(0, 90, 15))),
                                 HalfDial("Azimuth Dial", DialOf(0, 360, Steps(0, 360, 45))), DialButtons("Angles")})
                             .Named("Sun Angles Dial")
                             .Gap(8));
    auto& anglesController = angles.Owner().Add<AltitudeAzimuthRadialUIController>(
        store, DialOf(angles, "Altitude Dial Slot/Altitude Dial"), DialOf(angles, "Azimuth Dial Slot/Azimuth Dial"));
    tools.Keep(ButtonOf(angles, "Angles Reset").clicked.Subscribe([&anglesController] { anglesController.Reset(); }));
    tools.Keep(ButtonOf(angles, "Angles Secondary").clicked.Subscribe([&anglesController] {
        anglesController.SecondaryButton();
    }));
    tools.Keep(
        ButtonOf(angles, "Angles Close").clicked.Subscribe([&anglesController] { anglesController.MainButton(); }));

    // The clipping picker: a plane along each axis.
    Widget& clipping = shell.AddButton(ButtonSlot::Clipping, BarButton("Clipping", "content_cut"));
    tools.Keep(clipping.Owner().Get<ToolButton>().buttonClicked.Subscribe([] {
        const bool open = UIStateManager::current().stateData().activeDialog == DialogType::ClippingTool;
        Dispatcher::Dispatch(ActionTypes::OpenDialog, open ? DialogType::None : DialogType::ClippingTool);
    }));
    Widget& picker = shell.AddDialog(
        DialogType::ClippingTool, DialogPlace::BesideLeftBar,
        Panel("Clipping Picker", {PanelHeader("Clipping plane"),
                                  Row({TextButton("X", "X"), TextButton("Y", "Y"), TextButton("Z", "Z")}).Gap(8)}));
    picker.Owner().Add<ClippingToolUIController>(
        std::vector<Handle<Button>>{ButtonOf(picker, "X"), ButtonOf(picker, "Y"), ButtonOf(picker, "Z")}, true);
    return tools;
}

} // namespace Quarn
