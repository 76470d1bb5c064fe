#pragma once

#include "app/shell/layout/ShellPlaces.h"
#include "app/state/records/DialogTypes.h"
#include "engine/widgets/WidgetPart.h"

#include <map>

namespace Quarn {

class ActiveDialogController;
class ActiveToolbarController;
class ToolButton;

namespace Ui {
class Element;
}

/// The frame into which every feature puts its buttons and windows. It sits on the interface's canvas, knows where
/// everything goes, and hands windows to the controllers that open them when the store says so.
class ShellLayout final : public WidgetPart {
public:
    /// Makes the canvas with its layers and empty bars. The state store must exist.
    static ShellLayout& Build(Scene& scene);

    ShellLayout();

    Widget& GetLayer(ShellLayer layer) const { return *m_Layers.at(layer); }
    Widget& GetBar(ShellBar bar) const { return *m_Bars.at(bar); }

    /// Builds the element in its bar, at the slot's place whatever the order of the calls.
    Widget& AddButton(ButtonSlot slot, const Ui::Element& button);
    /// None while the slot is empty.
    Widget* FindButton(ButtonSlot slot) const;
    /// Throws `MissingObjectError` unless the slot holds one.
    ToolButton& GetToolButton(ButtonSlot slot) const;

    /// Builds a window that is open while `type` is the active dialog or sub-dialog, and chooses its layer. The top of
    /// the element must be an `IDialog`.
    Widget& AddDialog(DialogType type, DialogPlace place, const Ui::Element& window);
    /// The same for a menu that comes out of a bar's button, and stays next to it.
    Widget& AddDialog(DialogType type, ButtonSlot opener, const Ui::Element& window);
    /// Builds something that its owner shows and hides.
    Widget& AddWindow(ShellLayer layer, DialogPlace place, const Ui::Element& window);

    /// Builds a bar or a dial that replaces the right bar while `type` is the active toolbar. An `IDialog` is opened
    /// and closed, anything else switched on and off. Unless the element places itself, it goes where that bar is.
    Widget& AddToolbar(ToolbarType type, const Ui::Element& toolbar);

private:
    void BuildLayers();
    void BuildBars();
    void PlaceTopBar();

    std::map<ShellLayer, Handle<Widget>> m_Layers;
    std::map<ShellBar, Handle<Widget>> m_Bars;
    std::map<ButtonSlot, Handle<Widget>> m_Buttons;
    Handle<ActiveDialogController> m_Dialogs;
    Handle<ActiveToolbarController> m_Toolbars;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
