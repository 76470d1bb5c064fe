#pragma once

#include <cstdint>

namespace Quarn {

/// Everything that can be asked of the state store. The note beside an action names the data it takes; an action
/// without a note takes none and ignores any that it is given.
enum class ActionTypes : std::int32_t {
    None = 0,
    Login = 1,
    Logout = 2,
    OpenURL = 3,              ///< std::string: the address
    SelectTool = 4,           ///< changes nothing
    SetToolState = 5,         ///< ToolState
    SetSettingsToolState = 6, ///< SettingsToolStateData
    OpenDialog = 7,           ///< DialogType
    CloseAllDialogs = 8,
    ResetToolbars = 9,
    SetDialogMode = 10,            ///< DialogMode
    SetHelpModeID = 11,            ///< HelpModeEntryID
    SetStatusMessage = 12,         ///< std::string
    SetStatusWithType = 13,        ///< StatusMessageData
    SetStatusInstructionMode = 14, ///< bool
    ClearStatus = 15,
    RefreshProjectList = 16,
    OpenProject = 17, ///< UIProjectStateData: only its activeProject is read
    CloseProject = 18,
    DownloadProject = 19,        ///< RuntimeProjectPtr
    RemoveProject = 20,          ///< RuntimeProjectPtr
    OpenOptionDialog = 21,       ///< OptionDialogType
    SetOptionProject = 22,       ///< RuntimeProjectPtr, or no data
    SetProjectSortMethod = 23,   ///< ProjectListSortData
    SetActiveToolbar = 24,       ///< ToolbarType
    SetObjectPicker = 25,        ///< std::shared_ptr<SpatialSelector>
    SelectObjects = 26,          ///< ObjectSelectionInfo
    SetBimGroup = 27,            ///< std::string
    SetBimSearch = 28,           ///< std::string
    SetLandingScreenFilter = 29, ///< ProjectListFilterData
    SelectOrbitType = 30,        ///< changes nothing
    OpenSubDialog = 31,          ///< DialogType
    SetProgressIndicator = 32,   ///< ProgressData
    SetSync = 33,                ///< bool
    Teleport = 34,               ///< Vec3: the point to go to
    FinishTeleport = 35,
    Cancel = 36,     ///< bool
    EnableWalk = 37, ///< bool
    DisableWalk = 38,
    BeginDrag = 39,           ///< DragStateData
    OnDrag = 40,              ///< DragStateData
    EndDrag = 41,             ///< DragStateData
    SetVisibleFilter = 42,    ///< FilterItemInfo
    SetHighlightFilter = 43,  ///< HighlightFilterInfo
    SetFilterGroup = 44,      ///< std::string
    SetFilterSearch = 45,     ///< std::string
    SetViewOption = 46,       ///< SceneOptionData
    SetSkybox = 47,           ///< SceneOptionData
    SetClimateOption = 48,    ///< SceneOptionData
    SetSunStudy = 49,         ///< SunStudyData
    SetSunStudyMode = 50,     ///< bool
    SetCameraOption = 51,     ///< CameraOptionData
    SetJoystickOption = 52,   ///< CameraOptionData
    SetNavigationOption = 53, ///< changes nothing
    SetNavigationState = 54,  ///< NavigationState
    LoadScene = 55,           ///< std::string: the scene path
    UnloadScene = 56,         ///< std::string: the scene path
    ResetHomeView = 57,
    SetStatsInfo = 58,                 ///< StatsInfoData
    SetDebugOptions = 59,              ///< DebugOptionsData
    SetTheme = 60,                     ///< std::string
    SetDisplay = 61,                   ///< DisplayData
    SetQuality = 62,                   ///< QualityState
    SetSpatialPriorityWeights = 63,    ///< Vec3: the weights of angle, distance and size
    SetDebugBoundingBoxMaterials = 64, ///< bool
    SetCulling = 65,                   ///< bool
    SetStaticBatching = 66,            ///< bool
    SetARMode = 67,                    ///< ARMode
    EnableAR = 68,                     ///< bool
    SetInstructionUIState = 69,        ///< InstructionUIState
    SetInstructionUI = 70,             ///< std::shared_ptr<IInstructionUI>, or no data
    ShowModel = 71,                    ///< bool
    ShowBoundingBoxModel = 72,         ///< bool
    SetModelScale = 73,                ///< ArchitectureScale
    SetModelRotation = 74,             ///< Vec3: Euler angles to turn by
    SetPlacementRules = 75,            ///< PlacementRule
    SetARToolState = 76,               ///< ARToolStateData
    SetPlacementState = 77,            ///< ARPlacementStateData
    SetPrivateMode = 78,               ///< bool
    FollowUser = 79,                   ///< NetworkUserData, or no data to stop following
    EnableVR = 80,                     ///< bool
    SetUserInfo = 81,                  ///< UserInfoDialogData
    ToggleUserMicrophone = 82,         ///< std::string: the matchmaker id
    ResetExternalTools = 83,
    SetMeasureToolOptions = 84,      ///< MeasureToolStateData
    SetAnnotationUIToolOptions = 85, ///< AnnotationUIData
    SetLoginSetting = 86,            ///< EnvironmentInfo
    DeleteCloudEnvironmentSetting = 87,
    SetLinkSharePermission = 88,    ///< LinkPermission
    CreateAnnotationsTopic = 89,    ///< CreateAnnotationTopicData
    EditAnnotationsTopic = 90,      ///< EditAnnotationTopicData
    CreateAnnotationsComment = 91,  ///< CreateAnnotationCommentData
    EditAnnotationsComment = 92,    ///< EditAnnotationCommentData
    DeleteAnnotationsComment = 93,  ///< DeleteAnnotationCommentData
    ResolveAnnotationsTopic = 94,   ///< ResolveAnnotationTopicData
    UnresolveAnnotationsTopic = 95, ///< UnresolveAnnotationTopicData
    DeleteAnnotationsTopic = 96,    ///< DeleteAnnotationTopicData
    Failure = 2147483647,
};

} // namespace Quarn
