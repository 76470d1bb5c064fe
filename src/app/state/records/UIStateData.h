#pragma once

#include "app/state/records/CameraOptionData.h"
#include "app/state/records/DialogTypes.h"
#include "app/state/records/DisplayData.h"
#include "app/state/records/NavigationState.h"
#include "app/state/records/ProgressData.h"
#include "app/state/records/ProjectListData.h"
#include "app/state/records/SceneOptionData.h"
#include "app/state/records/SunStudyData.h"
#include "app/state/records/ToolState.h"
#include "services/projectserver/RuntimeProject.h"

namespace Quarn {

/// The value is the denominator of the scale.
enum class ArchitectureScale {
    OneToFiveThousand = 5000,
    OneToOneThousand = 1000,
    OneToFiveHundred = 500,
    OneToFourHundred = 400,
    OneToThreeHundred = 300,
    OneToTwoHundred = 200,
    OneToOneHundred = 100,
    OneToFifty = 50,
    OneToTwenty = 20,
    OneToTen = 10,
    OneToFive = 5,
    OneToOne = 1,
};

enum class DeviceCapability { None = 0, ARCapability = 1, VRCapability = 2, SupportsAsyncGPUReadback = 4 };
template <>
inline constexpr bool k_IsFlagSet<DeviceCapability> = true;

/// The collaborator whose details are open, and where on the screen.
struct UserInfoDialogData {
    std::string matchmakerId;
    Vec3 dialogPosition{0};

    bool operator==(const UserInfoDialogData& other) const {
        return matchmakerId == other.matchmakerId && NearlyEqual(dialogPosition, other.dialogPosition);
    }
};

/// The UI record. Its defaults are what the viewer starts with.
struct UIStateData {
    bool toolbarsEnabled = false;
    SettingsToolStateData settingsToolStateData = SettingsToolStateData::defaultData();
    /// Whether the scene follows changes to the open project.
    bool syncEnabled = false;
    bool operationCancelled = false;
    ToolState toolState;
    DialogType activeDialog = DialogType::LoginScreen;
    DialogType activeSubDialog = DialogType::None;
    DialogMode dialogMode = DialogMode::Normal;
    HelpModeEntryID helpModeEntryId = HelpModeEntryID::None;
    ToolbarType activeToolbar = ToolbarType::OrbitSidebar;
    OptionDialogType activeOptionDialog = OptionDialogType::None;
    SettingsDialogState settingsDialogState;
    NavigationState navigationState;
    CameraOptionData cameraOptionData;
    SceneOptionData sceneOptionData;
    /// The project whose option pop-up is open. It may be none.
    RuntimeProjectPtr selectedProjectOption = RuntimeProject::Empty();
    /// Grows when that project's local copy changes, so that the pop-up is filled again.
    int projectOptionIndex = 0;
    SunStudyData sunStudyData;
    ProgressData progressData;
    /// The metadata groups that the BIM panel and the filter dialog show.
    std::string bimGroup;
    std::string filterGroup;
    ProjectListFilterData landingScreenFilterData;
    ArchitectureScale modelScale = ArchitectureScale::OneToOne;
    DeviceCapability deviceCapability = DeviceCapability::None;
    DisplayData display;
    std::string themeName = "Default";
    bool VREnable = false;
    /// The colours of collaborators and authors, from sign-in on.
    SharedList<Color> colorPalette;
    UserInfoDialogData SelectedUserData;

    /// A collaborator's or an author's colour, the one rule for all of them: gray for a negative index or one that
    /// the palette does not have.
    Color PaletteColor(int colorIndex) const {
        if (colorIndex < 0 || static_cast<std::size_t>(colorIndex) >= colorPalette.size())
            return k_Gray;
        return colorPalette[static_cast<std::size_t>(colorIndex)];
    }

    bool operator==(const UIStateData&) const = default;
};

} // namespace Quarn
