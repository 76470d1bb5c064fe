/*
 * Builds the share button and its dialog as element trees, hands both to the shell, and then adds
 * a controller that works with the finished widgets. The controller receives direct references to
 * them, so the widgets have to exist before it is constructed. Names given while building serve as
 * the lookup paths afterwards, so renaming an element means changing its lookup as well.
 */
#include "collaboration/screens/LinkSharingDialogLayout.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/layout/ShellLayout.h"
#include "collaboration/screens/LinkSharingUIController.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/controls/ButtonControl.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/windows/DialogWindow.h"

namespace Quarn {

// The returned controller belongs to the object of the right app bar, not to the caller.
LinkSharingUIController& BuildLinkSharingDialog(ShellLayout& shell, UIStateManager& store,
                                                LinkSharingManager& sharing) {
    using namespace Ui;
    // Clear like its neighbours on the bar; the plate marks it while its dialog is open.
    Element share =
        Element("ShareButton", {Icon("share").At(Anchor::Center).Named("Caption")})
            .Size(GetTheme().touchTarget)
            .Background(Color{0, 0, 0, 0})
            .Radius(GetTheme().controlRadius)
            .With<ButtonControl>(ButtonControl::Settings{
                .isToggle = false, .transitionType = ButtonTransition::SwapSprite, .descriptorGraphic = "Caption"});
    // Found again below by the name "Open"; the controller enables its picture while the
    // sub-dialog is the active one.
    share.Add(Plate("Open", GetTheme().accent.WithAlpha(0.35f)).Fill().Radius(GetTheme().controlRadius).PassThrough());
    Widget& button = shell.AddButton(ButtonSlot::Share, share);
    // The access message starts with the text that OnSessionChanged writes for Private, which is
    // also the controller's starting permission. That handler skips an unchanged permission, so
    // another text here would stay on screen until the first real change.
    Widget& dialog = shell.AddDialog(
        DialogType::LinkSharing, DialogPlace::BelowAppBar,
        ShellDialog(
            "Share",
            {Property("Public link", Switch("PublicLink")).Named("PublicLinkRow"),
             Caption("Only people added to the project have access with the link.").Named("AccessMessage").Wrap(),
             TouchButton("CopyLink", "Copy link", "content_copy", false)},
            DialogLevel::Sub)
            .Gap(GetTheme().grid),
        ShellLayer::SubDialogs);
    // On the bar, which stays active while the window is closed and the button hidden.
    auto& controller =
        shell.GetBar(ShellBar::AppRight)
            .Owner()
            .Add<LinkSharingUIController>(LinkSharingUIController::Controls{
                .store = store,
                .sharing = sharing,
                .window = dialog.Owner().FindOrAdd<DialogWindow>(),
                .dialogButton = button.Owner().Get<ButtonControl>(),
                .dialogButtonImage = button.Find("Open")->Owner().Get<Picture>(),
                .copyLinkButton = dialog.Find("CopyLink")->Owner().Get<ButtonControl>(),
                .publicLinkToggle = dialog.Find("PublicLinkRow/PublicLink")->Owner().Get<SlideToggle>(),
                .publicLinkToggleText = *dialog.Find("PublicLinkRow")->Owner().FindInChildren<Label>(Inactive::Include),
                .linkAccessMessage = dialog.Find("AccessMessage")->Owner().Get<Label>(),
            });
    return controller;
}

} // namespace Quarn
