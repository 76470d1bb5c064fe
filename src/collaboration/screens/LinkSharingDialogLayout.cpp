#include "collaboration/screens/LinkSharingDialogLayout.h"

#include "collaboration/screens/LinkSharingUIController.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/controls/ButtonControl.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/windows/DialogWindow.h"

namespace Quarn {

LinkSharingUIController& BuildLinkSharingDialog(Widget& parent, UIStateManager& store, LinkSharingManager& sharing) {
    Widget& column = Ui::Column().Named("LinkSharing").Build(parent);
    Widget& button = Ui::TouchIconButton("ShareButton", "share", false).Build(column);
    Widget& dialog =
        Ui::Panel("LinkSharingDialog",
                  {Ui::Heading("Share"), Ui::Property("Public link", Ui::Switch("PublicLink")).Named("PublicLinkRow"),
                   Ui::Caption("Only people added to the project have access with the link.").Named("AccessMessage"),
                   Ui::TouchButton("CopyLink", "Copy link", "content_copy", false)})
            .Width(320)
            .Build(column);
    // On the column, which stays active while the window is closed.
    auto& controller = column.Owner().Add<LinkSharingUIController>(LinkSharingUIController::Controls{
        .store = store,
        .sharing = sharing,
        .window = dialog.Owner().FindOrAdd<DialogWindow>(),
        .dialogButton = button.Owner().Get<ButtonControl>(),
        .copyLinkButton = dialog.Find("CopyLink")->Owner().Get<ButtonControl>(),
        .publicLinkToggle = dialog.Find("PublicLinkRow/PublicLink")->Owner().Get<SlideToggle>(),
        .publicLinkToggleText = *dialog.Find("PublicLinkRow")->Owner().FindInChildren<Label>(),
        .linkAccessMessage = dialog.Find("AccessMessage")->Owner().Get<Label>(),
    });
    return controller;
}

} // namespace Quarn
