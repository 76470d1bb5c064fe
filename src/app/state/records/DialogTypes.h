#pragma once

namespace Quarn {

enum class DialogType {
    None,
    Account,
    Projects,
    Filters,
    MeasureTool,
    ClippingTool,
    OrbitSelect,
    CameraOptions,
    SceneOptions,
    Sequence,
    SelectTool,
    SunStudy,
    BimInfo,
    LandingScreen,
    NavigationMode,
    StatsInfo,
    ARCardSelection,
    GizmoMode,
    InfoSelect,
    DebugOptions,
    CollaborationMenu,
    CollaborationUserList,
    CollaborationUserInfo,
    LoginScreen,
    LinkSharing,
    AnnotationTool,
};

enum class OptionDialogType { None, ProjectOptions };

/// In help mode a button explains itself instead of acting.
enum class DialogMode { Normal, Help };

/// The help entries of buttons that open no dialog.
enum class HelpModeEntryID {
    None,
    Sync,
    HomeReset,
    OrbitSelect,
    LookAround,
    SunStudyDial,
    Back,
    Scale,
    Target,
    Ok,
    Cancel,
    ARSelect,
    MeasureTool,
    Microphone,
    LinkSharing,
    AnnotationsTool,
};

/// The side bars and dials, of which one shows at a time.
enum class ToolbarType {
    OrbitSidebar,
    FlySidebar,
    WalkSidebar,
    ARSidebar,
    ARModelAlignSidebar,
    ARInstructionSidebar,
    ARScaleDial,
    TimeOfDayYearDial,
    AltitudeAzimuthDial,
    VRSidebar,
    NoSidebar,
};

enum class SettingsTab { Connection, Controls, Options };

struct SettingsDialogState {
    SettingsTab activeTab = SettingsTab::Connection;

    bool operator==(const SettingsDialogState&) const = default;
};

} // namespace Quarn
