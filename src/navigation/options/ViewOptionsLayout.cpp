/*
 * Builds the camera and scene options dialogs with the bar buttons that open them. Each builder
 * declares an empty set of handles, binds them to the controls while describing the dialog, and
 * then hands them to a controller added to the dialog's own object. From there the controller does
 * the work, and nothing here is kept. The order of entries in the lists matters, because the
 * controllers work with indexes.
 */
#include "navigation/options/ViewOptionsLayout.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/layout/ShellLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "navigation/options/CameraOptionsUIController.h"
#include "navigation/options/SceneOptionsUIController.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/properties/NumericInputField.h"
#include "touch_ui/properties/SegmentedControls.h"

namespace Quarn {
namespace {

using namespace Ui;

// Shared by the dropdowns, the segments and the number fields, so they line up in both dialogs;
// the switches keep their own width.
constexpr float k_ControlWidth = 150;

// The order is fixed: the handles must exist before the dialog is described, since Bind refers to
// them, and the controller can come only after AddDialog. Its constructor looks at each handle
// once to subscribe, so a control that is not bound by then would never send its changes.
void BuildCameraOptions(ShellLayout& shell) {
    CameraOptionsUIController::Controls controls;
    // The button sits outside the dialog, so its handle is fetched here by hand. The controller
    // uses it to turn the button off while the toolbars are disabled.
    Widget& button = shell.AddButton(ButtonSlot::CameraOptions,
                                     DialogButton("Camera Options", "videocam", DialogType::CameraOptions));
    controls.dialogButton = Handle<Button>(button.Owner().Get<Button>());
    // Entries must stay in the order the controller expects: Perspective is 0, Top, Left and Right
    // are 0 to 2, and the right hand is 0. A view added at the end would have index 3, which the
    // controller treats as the default view. The speed field is of type Int to go with the
    // controller's onIntValueChanged.
    Widget& dialog = shell.AddDialog(
        DialogType::CameraOptions, DialogPlace::BesideLeftBar,
        ShellDialog(
            "Camera options",
            {ScrollList("Camera Option List",
                        {Property("Projection", Choice("Projection Choice", {"Perspective", "Orthographic"})
                                                    .Width(k_ControlWidth)
                                                    .Bind(controls.cameraTypeDropdown)),
                         Property("View", Choice("View Choice", {"Top", "Left", "Right"})
                                              .Width(k_ControlWidth)
                                              .Bind(controls.cameraViewDropdown)),
                         TextButton("Default View", "Default view", ButtonKind::Normal, "home")
                             .Bind(controls.cameraDefaultViewButton),
                         Divider(), SectionHeading("Joysticks"),
                         Property("On-screen joysticks", Switch("Joysticks").Bind(controls.joysticksToggle)),
                         Property("Hand", Segments("Joystick Side", {"Right", "Left"})
                                              .Width(k_ControlWidth)
                                              .Bind(controls.joystickPreferenceSwitch)),
                         Divider(), SectionHeading("Speed"),
                         Property("Automatic speed", Switch("Automatic Speed").Bind(controls.navigationAutoToggle)),
                         Property("Speed", RangeField("Speed", 5, {1, 10, 1, 10}, FieldNumberType::Int)
                                               .Width(k_ControlWidth)
                                               .Bind(controls.navigationSpeedControl))})
                 .Gap(GetTheme().grid)
                 .Grow()})
            .Named("Camera Options Dialog"));
    // The handles are moved away here, so controls must not be used after this.
    dialog.Owner().Add<CameraOptionsUIController>(std::move(controls));
}

void BuildSceneOptions(ShellLayout& shell) {
    SceneOptionsUIController::Controls controls;
    // The returned widget is not needed, as the scene controller has no handle for its button.
    shell.AddButton(ButtonSlot::SceneOptions, DialogButton("Scene Options", "tune", DialogType::SceneOptions));
    // Light, Dark and Custom are 0 to 2 as in SkyboxIndex, and Heavy rain and Sunny are 0 and 1
    // for the weather. The temperature is a Float field because the controller listens to
    // onFloatValueChanged.
    Widget& dialog = shell.AddDialog(
        DialogType::SceneOptions, DialogPlace::BesideLeftBar,
        ShellDialog("Scene options",
                    {ScrollList("Scene Option List",
                                {Property("Textures", Switch("Textures", true).Bind(controls.textureToggle)),
                                 Property("Model lights", Switch("Model Lights").Bind(controls.lightDataToggle)),
                                 Property("Sky", Choice("Sky Choice", {"Light", "Dark", "Custom"})
                                                     .Width(k_ControlWidth)
                                                     .Bind(controls.skyboxDropdown)),
                                 Divider(), SectionHeading("Climate"),
                                 Property("Simulation", Switch("Simulation").Bind(controls.simulationToggle)),
                                 Property("Weather", Choice("Weather Choice", {"Heavy rain", "Sunny"})
                                                         .Width(k_ControlWidth)
                                                         .Bind(controls.weatherDropdown)),
                                 Property("Temperature",
                                          RangeField("Temperature", 0, {-20, 40, -20, 40}, FieldNumberType::Float)
                                              .Width(k_ControlWidth)
                                              .Bind(controls.temperatureControl))})
                         .Gap(GetTheme().grid)
                         .Grow()})
            .Named("Scene Options Dialog"));
    dialog.Owner().Add<SceneOptionsUIController>(std::move(controls));
}

} // namespace

// The two builders share nothing but the shell.
void BuildViewOptions(ShellLayout& shell) {
    BuildSceneOptions(shell);
    BuildCameraOptions(shell);
}

} // namespace Quarn
