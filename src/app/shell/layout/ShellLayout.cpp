/*
 * Builds the interface's canvas as a stack of full-screen sheets, puts six bars and the pop-ups on
 * it, and then takes in the buttons, windows and toolbars that features add. Sheets come first,
 * because the bars are built into them. Each store record reaches `OnStateChanged`, which opens
 * and closes dialogs and saves the toolbar state; `ShowBars` then decides from that saved state,
 * and from the buttons present, what is visible. Adding a button, dialog or toolbar consults the
 * same saved state, so features may register before or after a record arrives.
 */
#include "app/shell/layout/ShellLayout.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/shell/input/OrphanUIController.h"
#include "app/shell/layout/SafeArea.h"
#include "app/state/UIStateManager.h"
#include "core/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/builder/Elements.h"
#include "touch_ui/popups/PopUpLayout.h"
#include "touch_ui/popups/PopUpManager.h"
#include "touch_ui/windows/DialogWindow.h"

namespace Quarn {
namespace {

using namespace Ui;
using namespace ShellMetrics;

// Runs from back to front, and `BuildLayers` makes the sheets as siblings in this order, so moving
// an entry changes what covers what. A layer missing here would get no entry in `m_Layers`, and
// `GetLayer`, which uses `at`, would throw for it.
constexpr ShellLayer k_Layers[] = {ShellLayer::Catcher,    ShellLayer::Markers, ShellLayer::Bars,
                                   ShellLayer::Dialogs,    ShellLayer::Screens, ShellLayer::AppBar,
                                   ShellLayer::SubDialogs, ShellLayer::Status,  ShellLayer::Help};

constexpr const char* LayerName(ShellLayer layer) {
    switch (layer) {
    case ShellLayer::Catcher:
        return "Catcher";
    case ShellLayer::Markers:
        return "Markers";
    case ShellLayer::Bars:
        return "Bars";
    case ShellLayer::Dialogs:
        return "Dialogs";
    case ShellLayer::Screens:
        return "Screens";
    case ShellLayer::AppBar:
        return "App Bar";
    case ShellLayer::SubDialogs:
        return "Sub-dialogs";
    case ShellLayer::Status:
        return "Status";
    case ShellLayer::Help:
        return "Help";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Layer";
}

// Relies on the order of `ButtonSlot`: each test names the last slot of a bar, and earlier bars
// are already ruled out. `Focus` is past `Refresh` and `Profile` but not past `Gizmo`, so it
// belongs to the top bar. A slot added at the end of a bar needs its bound moved here, or it falls
// into the next bar.
ShellBar BarOf(ButtonSlot slot) {
    if (slot <= ButtonSlot::Refresh)
        return ShellBar::AppLeft;
    if (slot <= ButtonSlot::Profile)
        return ShellBar::AppRight;
    if (slot <= ButtonSlot::Gizmo)
        return ShellBar::Top;
    if (slot <= ButtonSlot::Annotations)
        return ShellBar::Left;
    if (slot <= ButtonSlot::Measure)
        return ShellBar::Right;
    return ShellBar::Info;
}

/// A sheet over the whole screen. Having no picture and no listener, it stops no pointer by itself.
Element Sheet(std::string name) {
    return Area(std::move(name)).Fill();
}

// Changes the given window and returns it for chaining. Offsets count upwards in y, so a negative
// one moves down from a top anchor. `k_Clearance` is 12 + 52 + 8 = 72; a window 72 below the top
// that gives up 144 of the height also leaves 72 free at the bottom.
Element& Place(Element& window, DialogPlace place) {
    const float belowAppBar = k_Clearance;
    switch (place) {
    case DialogPlace::BesideLeftBar:
        return window.At(Anchor::TopLeft, {k_Clearance, -belowAppBar}).WithinParent(2 * k_Clearance, 2 * k_Clearance);
    case DialogPlace::BesideRightBar:
        return window.At(Anchor::TopRight, {-k_Clearance, -belowAppBar}).WithinParent(2 * k_Clearance, 2 * k_Clearance);
    case DialogPlace::BelowAppBar:
        // Only the top has a bar to clear here, so the height gives up 72 + 12 = 84 instead of
        // 144.
        return window.At(Anchor::TopRight, {-k_Margin, -belowAppBar})
            .WithinParent(2 * k_Margin, belowAppBar + k_Margin);
    case DialogPlace::AboveInfoBar:
        return window.At(Anchor::BottomLeft, {k_Margin, k_Clearance}).WithinParent(2 * k_Margin, 2 * k_Clearance);
    case DialogPlace::Center:
        return window.At(Anchor::Center).WithinParent(2 * k_Margin, 2 * k_Margin);
    case DialogPlace::FullScreen:
        return window.Fill();
    case DialogPlace::Free:
        return window;
    }
    return window;
}

} // namespace

ShellLayout& ShellLayout::Build(Scene& scene) {
    SceneObject& root = scene.Create("Interface");
    // `Canvas` goes on before `ShellLayout`, whose constructor already builds children under this
    // widget.
    Widget& canvas = Area("Canvas").With<Canvas>().With<ShellLayout>().Build(root);
    return canvas.Owner().Get<ShellLayout>();
}

ShellLayout::ShellLayout() {
    BuildLayers();
    BuildBars();
    // The callback uses `this`, so the subscription is held as a member. Being declared last, it
    // is destroyed first, before the maps and lists that the callback reads.
    m_StateChanged =
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
}

void ShellLayout::BuildLayers() {
    for (const ShellLayer layer : k_Layers) {
        Element sheet = Sheet(LayerName(layer));
        // The background, though fully transparent, gives the catcher a picture that pointers can
        // hit; a plain sheet would let them through.
        if (layer == ShellLayer::Catcher)
            sheet = Area(LayerName(layer)).Fill().Background(Color{0, 0, 0, 0}).With<OrphanUIController>();
        // Controls keep clear of notches; the catcher and the opaque screens reach under them.
        if (layer != ShellLayer::Catcher && layer != ShellLayer::Screens)
            sheet.With<LandscapeSafeArea>();
        m_Layers[layer] = sheet.Build(GetWidget());
    }
    // Built after the sheets, so that the pop-ups come in front of them.
    m_PopUps = BuildPopUps(GetWidget());
}

void ShellLayout::BuildBars() {
    // A bar starts hidden because it is still empty. The offsets lead inwards from the anchor: -12
    // in y at the top, +12 at the bottom.
    const auto bar = [&](ShellBar which, ShellLayer layer, std::string name, StackDirection direction, Anchor anchor,
                         Vec2 offset) {
        m_Bars[which] = Toolbar(std::move(name), direction).At(anchor, offset).Hidden().Build(GetLayer(layer));
    };
    bar(ShellBar::AppLeft, ShellLayer::AppBar, "App Bar Left", StackDirection::Row, Anchor::TopLeft,
        {k_Margin, -k_Margin});
    bar(ShellBar::AppRight, ShellLayer::AppBar, "App Bar Right", StackDirection::Row, Anchor::TopRight,
        {-k_Margin, -k_Margin});
    bar(ShellBar::Top, ShellLayer::Bars, "Top Bar", StackDirection::Row, Anchor::Top, {0, -k_Margin});
    bar(ShellBar::Left, ShellLayer::Bars, "Left Bar", StackDirection::Column, Anchor::Left, {k_Margin, 0});
    bar(ShellBar::Right, ShellLayer::Bars, "Right Bar", StackDirection::Column, Anchor::Right, {-k_Margin, 0});
    bar(ShellBar::Info, ShellLayer::Bars, "Info Bar", StackDirection::Row, Anchor::BottomLeft, {k_Margin, k_Margin});
}

Widget& ShellLayout::AddButton(ButtonSlot slot, const Ui::Element& button) {
    Widget& bar = GetBar(BarOf(slot));
    Widget& built = button.Build(bar);
    int index = 0;
    for (const auto& [other, widget] : m_Buttons) {
        // Counts the living buttons of the same bar that come earlier. With `Home` and `Gizmo`
        // present, `Focus` counts only `Home` and gets index 1, between them. Anything else placed
        // directly in the bar would not be counted and could shift the order.
        if (other < slot && BarOf(other) == BarOf(slot) && widget)
            ++index;
    }
    built.Owner().SetSiblingIndex(index);
    m_Buttons[slot] = built;
    // Must follow the entry in `m_Buttons`, which `ShowBars` reads: the first button is what lets
    // a tool bar appear.
    ShowBars();
    return built;
}

Widget* ShellLayout::FindButton(ButtonSlot slot) const {
    const auto found = m_Buttons.find(slot);
    return found == m_Buttons.end() ? nullptr : found->second.Get();
}

ToolButton& ShellLayout::GetToolButton(ButtonSlot slot) const {
    Widget* button = FindButton(slot);
    ToolButton* tool = button ? button->Owner().Find<ToolButton>() : nullptr;
    // An empty slot and a button without a `ToolButton` end in the same exception.
    if (!tool)
        throw MissingObjectError("No tool button in that slot");
    return *tool;
}

Widget& ShellLayout::AddDialog(DialogType type, DialogPlace place, const Ui::Element& window, ShellLayer layer) {
    // The element passed in is const, and `Place` changes its argument, so a copy is placed.
    Element placed = window;
    Widget& built = Place(placed, place).Build(GetLayer(layer));
    // A window that brings its own `FadingWindow` keeps it; otherwise the dialog type decides
    // which kind is added.
    FadingWindow* dialog = built.Owner().Find<FadingWindow>();
    if (!dialog && (type == DialogType::NavigationMode || type == DialogType::GizmoMode))
        dialog = &built.Owner().Add<FanOutWindow>();
    else if (!dialog)
        dialog = &built.Owner().Add<DialogWindow>();
    m_Dialogs.push_back({type, *dialog});
    // Brings a late window into line with the last record at once, without a fade. Before the
    // first record the active dialog is `LoginScreen`, so that window starts open.
    if (type == m_ActiveDialog || type == m_ActiveSubDialog)
        dialog->Open(true);
    else
        dialog->Close(true);
    return built;
}

// Nothing is recorded here, so `OnStateChanged` and `ShowBars` never touch this window.
Widget& ShellLayout::AddWindow(ShellLayer layer, DialogPlace place, const Ui::Element& window) {
    Element placed = window;
    return Place(placed, place).Build(GetLayer(layer));
}

Widget& ShellLayout::AddToolbar(ToolbarType type, const Ui::Element& toolbar) {
    Element placed = toolbar;
    placed.At(Anchor::Right, {-k_Margin, 0});
    const bool dial = type == ToolbarType::ARScaleDial || type == ToolbarType::TimeOfDayYearDial ||
                      type == ToolbarType::AltitudeAzimuthDial;
    // A side bar is switched by activity and starts inactive. A dial has to stay active to be able
    // to fade, so it is closed through its window below.
    if (!dial)
        placed.Hidden();
    Widget& built = placed.Build(GetLayer(ShellLayer::Bars));
    // The reference holds only until the vector grows again, so it must not be kept beyond this
    // call.
    Swapped& added = m_Toolbars.emplace_back(Swapped{type, built, nullptr});
    if (dial) {
        FadingWindow& window = built.Owner().FindOrAdd<DialogWindow>();
        window.Close(true);
        added.dial = window;
    }
    ShowBars();
    return built;
}

void ShellLayout::OnStateChanged(const UIStateData& state) {
    m_ActiveDialog = state.activeDialog;
    m_ActiveSubDialog = state.activeSubDialog;
    for (const Opened& dialog : m_Dialogs) {
        FadingWindow* window = dialog.window.Get();
        if (!window)
            continue;
        const bool active = dialog.type == state.activeDialog || dialog.type == state.activeSubDialog;
        // In help mode a dialog that is asked for shows its explanation instead; those already open stay.
        const bool opens = state.dialogMode != DialogMode::Help || window->open();
        // Acts only on a change, so a repeated record does not restart a fade. In help mode a
        // closed dialog that becomes active stays closed, an open one stays open while active, and
        // it closes once it is no longer active.
        if (active && opens && !window->open())
            window->Open();
        else if (!(active && opens) && window->open())
            window->Close();
    }
    m_ToolbarsEnabled = state.toolbarsEnabled;
    m_OnScreen = state.activeDialog == DialogType::LoginScreen || state.activeDialog == DialogType::LandingScreen;
    // `m_ToolBarsHidden` depends on the toolbars that came before. After `NoSidebar` it is true, a
    // following `FlySidebar` keeps it true, and `OrbitSidebar` then makes it false.
    if (state.activeToolbar != m_ActiveToolbar) {
        m_ActiveToolbar = state.activeToolbar;
        // The mode bars and the dials leave the tool bars as they were; no bar hides them until another bar comes.
        switch (m_ActiveToolbar) {
        case ToolbarType::NoSidebar:
            m_ToolBarsHidden = true;
            break;
        case ToolbarType::FlySidebar:
        case ToolbarType::WalkSidebar:
        case ToolbarType::ARSidebar:
        case ToolbarType::ARModelAlignSidebar:
        case ToolbarType::ARInstructionSidebar:
        case ToolbarType::ARScaleDial:
        case ToolbarType::TimeOfDayYearDial:
        case ToolbarType::AltitudeAzimuthDial:
            break;
        default:
            m_ToolBarsHidden = false;
            break;
        }
    }
    // Runs even if the toolbar is the same, since the enabled flag or the screen may have changed.
    ShowBars();
}

void ShellLayout::ShowBars() {
    const auto hasButtons = [&](ShellBar bar) {
        for (const auto& [slot, widget] : m_Buttons) {
            if (BarOf(slot) == bar && widget)
                return true;
        }
        return false;
    };
    const bool toolsShown = m_ToolbarsEnabled && !m_OnScreen;
    for (const ShellBar bar : {ShellBar::Top, ShellBar::Left, ShellBar::Info})
        GetBar(bar).Owner().SetActive(toolsShown && !m_ToolBarsHidden && hasButtons(bar));
    // Another toolbar or dial takes the right bar's place while it is the active one.
    bool swapped = false;
    for (const Swapped& toolbar : m_Toolbars) {
        // `m_ToolBarsHidden` is left out on purpose of the rule: `ARSidebar` shows after
        // `NoSidebar` while the ordinary bars remain away. If the active type was never added,
        // `swapped` stays false and the right bar keeps its place.
        const bool active = toolsShown && toolbar.type == m_ActiveToolbar;
        swapped |= active;
        if (FadingWindow* dial = toolbar.dial.Get()) {
            if (active && !dial->open())
                dial->Open();
            else if (!active && dial->open())
                dial->Close();
        } else if (Widget* widget = toolbar.toolbar.Get()) {
            widget->Owner().SetActive(active);
        }
    }
    GetBar(ShellBar::Right)
        .Owner()
        .SetActive(toolsShown && !swapped && !m_ToolBarsHidden && hasButtons(ShellBar::Right));
}

} // namespace Quarn
