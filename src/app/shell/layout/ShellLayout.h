#pragma once

#include "app/shell/layout/ShellPlaces.h"
#include "app/state/records/DialogTypes.h"
#include "engine/widgets/WidgetPart.h"

#include <map>
#include <vector>

namespace Quarn {

class FadingWindow;
class PopUpManager;
class ToolButton;
struct UIStateData;

namespace Ui {
class Element;
}

/// The frame into which every feature puts its buttons and windows. It sits on the interface's canvas, knows where
/// everything goes, and shows the windows of the dialogs that the store says are open.
class ShellLayout final : public WidgetPart {
public:
    /// Makes the canvas with its layers, empty bars and the pop-ups. The store may come later.
    static ShellLayout& Build(Scene& scene);

    ShellLayout();

    Widget& GetLayer(ShellLayer layer) const { return *m_Layers.at(layer); }
    Widget& GetBar(ShellBar bar) const { return *m_Bars.at(bar); }
    PopUpManager& popUps() const { return *m_PopUps; }

    /// Builds the element in its bar, at the slot's place whatever the order of the calls.
    Widget& AddButton(ButtonSlot slot, const Ui::Element& button);
    /// None while the slot is empty.
    Widget* FindButton(ButtonSlot slot) const;
    /// Throws `MissingObjectError` unless the slot holds one.
    ToolButton& GetToolButton(ButtonSlot slot) const;

    /// Builds a window that fades in while `type` is the active dialog or sub-dialog, and out when it no longer is: a
    /// `FanOutWindow` for the choices of navigation and gizmo mode, a `DialogWindow` for every other.
    Widget& AddDialog(DialogType type, DialogPlace place, const Ui::Element& window,
                      ShellLayer layer = ShellLayer::Dialogs);
    /// Builds something that its owner shows and hides.
    Widget& AddWindow(ShellLayer layer, DialogPlace place, const Ui::Element& window);
    /// Builds a bar or a dial that stands in the right bar's place while `type` is the active toolbar. A dial is a
    /// `DialogWindow`.
    Widget& AddToolbar(ToolbarType type, const Ui::Element& toolbar);

private:
    struct Opened {
        DialogType type;
        Handle<FadingWindow> window;
    };
    struct Swapped {
        ToolbarType type;
        Handle<Widget> toolbar;
        /// A dial's window, which fades; none for a side bar, which is shown and hidden at once.
        Handle<FadingWindow> dial;
    };

    void BuildLayers();
    void BuildBars();
    void OnStateChanged(const UIStateData& state);
    void ShowBars();

    std::map<ShellLayer, Handle<Widget>> m_Layers;
    std::map<ShellBar, Handle<Widget>> m_Bars;
    std::map<ButtonSlot, Handle<Widget>> m_Buttons;
    std::vector<Opened> m_Dialogs;
    std::vector<Swapped> m_Toolbars;
    Handle<PopUpManager> m_PopUps;
    DialogType m_ActiveDialog = DialogType::LoginScreen;
    DialogType m_ActiveSubDialog = DialogType::None;
    bool m_ToolbarsEnabled = false;
    bool m_OnScreen = true;
    ToolbarType m_ActiveToolbar = ToolbarType::OrbitSidebar;
    /// The right, top, left and info bars, put away by `ToolbarType::NoSidebar`.
    bool m_ToolBarsHidden = false;
    Subscription m_StateChanged;
};

} // namespace Quarn
