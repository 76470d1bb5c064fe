#pragma once

namespace Quarn {

/// The sheets of the interface, from the back to the front. Each covers the screen and stops no pointer by itself.
enum class ShellLayer {
    Catcher,
    /// Widgets that follow a point of the model or a finger: markers, measurements, the joystick.
    Markers,
    Bars,
    Dialogs,
    /// The landing and login screens, which hide all that is behind them.
    Screens,
    AppBar,
    SubDialogs,
    Status,
    Help,
};

enum class ShellBar { AppLeft, AppRight, Top, Left, Right, Info };

/// Every place for a button, bar by bar and in the order in which they are shown.
enum class ButtonSlot {
    // AppLeft
    Projects,
    Refresh,
    // AppRight
    Collaborators,
    Sync,
    Share,
    Microphone,
    Help,
    Profile,
    // Top
    NavigationMode,
    Home,
    Focus,
    Gizmo,
    // Left
    Filters,
    SceneOptions,
    SunStudy,
    CameraOptions,
    Clipping,
    Annotations,
    // Right
    Orbit,
    LookAround,
    Select,
    SunDial,
    Measure,
    // Info
    Info,
};

/// The standard places of a window. In all but the last two it is kept clear of the bars and within the screen, so
/// put what can be long into a `ScrollList` that grows.
enum class DialogPlace {
    BesideLeftBar,
    BesideRightBar,
    /// At the right edge, over the right bar.
    BelowAppBar,
    AboveInfoBar,
    Center,
    FullScreen,
    /// The window places itself.
    Free,
};

/// In canvas units. The canvas is never less than 500 high.
namespace ShellMetrics {

/// From the edge of the screen to a bar.
inline constexpr float k_Margin = 12;
inline constexpr float k_BarThickness = 52;
inline constexpr float k_Gap = 8;
/// From the edge of the screen to whatever lies beside or below a bar.
inline constexpr float k_Clearance = k_Margin + k_BarThickness + k_Gap;
inline constexpr float k_DialogWidth = 320;

} // namespace ShellMetrics
} // namespace Quarn
