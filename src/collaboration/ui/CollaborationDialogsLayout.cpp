/*
 * Builds the widget trees of the room's user list, the user details dialog and the microphone
 * button, and registers them with the shell. The trees hold only layout; a controller attached to
 * each root finds the parts by name and fills, shows or hides them. Those names are thus a
 * contract: renaming a part here without changing its controller cuts the link.
 */
#include "collaboration/ui/CollaborationDialogsLayout.h"

#include "app/shell/avatars/UserUIController.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "collaboration/ui/CollaborationUserListController.h"
#include "collaboration/ui/CollaboratorView.h"
#include "collaboration/ui/MicrophoneButtonController.h"
#include "collaboration/ui/UserInfoDialogController.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_BubbleSide = 32;

// Shared by the list rows and the details dialog. The plate's regular colour and the empty
// initials are placeholders until a user is known.
Element UserBubble() {
    return Plate("Bubble", UserUIController::bubbleColorRegular)
        .Add(Caption().Named("Initials").Weight(FontWeight::SemiBold).At(Anchor::Center))
        .Size(k_BubbleSide)
        .Round()
        .PassThrough();
}

// Passed to the list controller as its row template and called once for each row it needs. The
// muted icon starts hidden and is switched by the controller.
Widget& BuildUserRow(Widget& list) {
    const Theme& theme = GetTheme();
    return ListRow("User", {UserBubble(), Body().Named("Full Name").Grow(),
                            Icon("mic_off").Named("Muted").Tint(theme.textMuted).Hidden()})
        .Gap(theme.grid)
        .Build(list);
}

// The store is wrapped in std::ref so that the controller gets a reference to the one store.
Element UserListDialog(UIStateManager& store) {
    return ShellDialog("Users", {Caption().Named("Total"), ScrollList("User List").Grow().MaxHeight(240)})
        .Gap(GetTheme().grid)
        .With<CollaborationUserListController>(std::ref(store),
                                               CollaborationUserListController::RowTemplate(BuildUserRow));
}

// Both microphone icons sit in the mute row, with the crossed one hidden at first.
Element UserInfoDialog(UIStateManager& store) {
    const Theme& theme = GetTheme();
    Element identity = Row({UserBubble(), Body().Named("Full Name").Weight(FontWeight::Medium).Grow()}).Gap(theme.grid);
    Element mute = ListRow("Mute", {Icon("mic").Named("Mic On"), Icon("mic_off").Named("Mic Off").Hidden(),
                                    Body("Mute this user").Named("Mute Text")})
                       .Gap(theme.grid);
    Element follow = ListRow("Follow", {Icon("visibility"), Body("Follow this user")}).Gap(theme.grid);
    return ShellDialog("User Details", {std::move(identity), std::move(follow), std::move(mute)})
        .Gap(theme.grid)
        .With<UserInfoDialogController>(std::ref(store));
}

/// The crossed microphone while the others do not hear the user; else the microphone, filled from below as loud as
/// they speak.
Element MicrophoneButton(UIStateManager& store) {
    // The three icons lie on the same centre, and only the crossed one is visible until the
    // controller's first update. The level icon comes after the plain one and uses a vertical
    // fill, so the controller can show loudness by setting its fill amount.
    const Theme& theme = GetTheme();
    return Area("Microphone",
                {Icon("mic").Named("Mic On").At(Anchor::Center).Hidden(),
                 Icon("mic")
                     .Named("Mic Level")
                     .Tint(theme.accent)
                     .At(Anchor::Center)
                     .Configure<Picture>([](Picture& fill) { fill.style.fillMethod = FillMethod::Vertical; })
                     .Hidden(),
                 Icon("mic_off").Named("Mic Off").At(Anchor::Center)})
        .Size(theme.touchTarget)
        .Background(Color{0, 0, 0, 0})
        .Round()
        .With<Button>()
        .With<MicrophoneButtonController>(std::ref(store), store.Services().platform.permissions);
}

} // namespace

void BuildCollaborationDialogs(ShellLayout& shell, UIStateManager& store) {
    shell.AddDialog(DialogType::CollaborationUserList, DialogPlace::BelowAppBar, UserListDialog(store));
    // The dialog moves itself next to the bubble or the row that opened it.
    shell.AddDialog(DialogType::CollaborationUserInfo, DialogPlace::Free, UserInfoDialog(store));
    // The microphone goes into a button slot rather than a dialog, so it is not tied to an active
    // dialog type.
    shell.AddButton(ButtonSlot::Microphone, MicrophoneButton(store));
}

} // namespace Quarn
