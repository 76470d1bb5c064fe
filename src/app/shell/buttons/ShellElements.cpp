/*
 * Composes the shell's recurring elements from the general layout vocabulary and attaches the
 * parts that give them behaviour. The buttons get theirs through With, while a dialog's close
 * button dispatches to the store directly. Nothing here closes a window itself.
 */
#include "app/shell/buttons/ShellElements.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellPlaces.h"
#include "app/shell/layout/ThemeController.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/Visual.h"

namespace Quarn::Ui {

Element BarButton(std::string name, std::string icon) {
    return IconButton(std::move(name), std::move(icon)).With<ToolButton>();
}

Element DialogButton(std::string name, std::string icon, DialogType dialog, DialogLevel level) {
    return IconButton(std::move(name), std::move(icon)).With<UIDialogButton>(dialog, level);
}

Element ShellDialog(std::string title, Elements content, DialogLevel level) {
    Elements children;
    // The header goes in before the content to stay on top. Its handler copies level, because the
    // click comes long after this function has returned.
    children.push_back(PanelHeader(title, {IconButton("Close", "close").OnClick([level] {
                                       Dispatcher::Dispatch(level == DialogLevel::Sub ? ActionTypes::OpenSubDialog
                                                                                      : ActionTypes::OpenDialog,
                                                            DialogType::None);
                                   })}));
    for (Element& element : content)
        children.push_back(std::move(element));
    return Panel(title, std::move(children)).Width(ShellMetrics::k_DialogWidth).Then([](Widget& window) {
        // The theme may make the panel opaque, as it is in a headset.
        if (Visual* ground = window.parts.visual.Get())
            window.Owner().Add<ThemeContext>().Backgrounds.push_back(*ground);
    });
}

Element SectionHeading(std::string text) {
    return Row({Caption(std::move(text)).Tint(GetTheme().textMuted)}).Padding(0, GetTheme().grid / 2);
}

Element InitialsBubble(std::string name, float side, Color background) {
    // The label starts without text; its name is how the initials can be put in later.
    return Area(std::move(name), {Caption().Named("Initials").Weight(FontWeight::SemiBold).At(Anchor::Center)})
        .Size(side)
        .Background(background)
        .Round()
        .PassThrough();
}

} // namespace Quarn::Ui
