/*
 * Describes the widget trees of a user bubble and of the bar that holds such bubbles, without
 * filling in any user. `AvatarBar` gives its controller a template that calls `AvatarBubble`, so
 * bubbles are made when the controller asks for them. The controller finds its parts by the names
 * set here, so "Avatars", "Group" and "Group Text" must match its lookups.
 */
#include "app/shell/avatars/AvatarLayout.h"

#include "app/shell/avatars/UserUIButton.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/UIDialogButton.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/UIConfig.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_MarkSide = 14;

// Two equal microphones lie on top of each other. The upper, accented one is filled vertically, so
// a partial fill colours only part of the height and leaves the muted one visible in the rest.
Element SpeakingIcon() {
    const Theme& theme = GetTheme();
    return Area("Speaking",
                {Icon("mic").Size(k_MarkSide).Tint(theme.textMuted).At(Anchor::Center),
                 Icon("mic")
                     .Named("Mic Volume")
                     .Size(k_MarkSide)
                     .Tint(theme.accent)
                     .At(Anchor::Center)
                     .Configure<Picture>([](Picture& fill) { fill.style.fillMethod = FillMethod::Vertical; })})
        .Size(k_MarkSide)
        .At(Anchor::Center);
}

} // namespace

Element AvatarBubble(float side, AvatarInput input) {
    const Theme& theme = GetTheme();
    Element bubble =
        InitialsBubble("Bubble", side, UserUIController::bubbleColorRegular).Border(theme.panel, 2).At(Anchor::Center);
    // The panel disc is 18 units wide around 14-unit icons, which leaves a rim of 2 on each side.
    Element icons = Area("Icons", {Icon("mic_off").Named("Muted").Size(k_MarkSide).At(Anchor::Center), SpeakingIcon()})
                        .Size(k_MarkSide + 4)
                        .Background(theme.panel)
                        .Round()
                        .PassThrough()
                        .At(Anchor::BottomRight)
                        .Hidden();
    Element user = Area("User", {std::move(bubble),
                                 Icon("visibility").Named("Following").Size(k_MarkSide).At(Anchor::TopRight).Hidden(),
                                 std::move(icons), Area("Info Anchor").Size(0).At(Anchor::Bottom)})
                       .Size(side + 4)
                       .Background(Color{0, 0, 0, 0})
                       .Round();
    if (input == AvatarInput::Clickable)
        user.With<Button>();
    else
        user.PassThrough();
    user.With<UserUIButton>();
    return user;
}

// Any `avatarTemplate` the caller set is replaced. The lambda copies `side` and `input` because it
// runs long after this function has returned.
Element AvatarBar(float side, AvatarInput input, CollaborationUIController::Options options) {
    const Theme& theme = GetTheme();
    options.avatarTemplate = [side, input] { return AvatarBubble(side, input); };
    Element group = Area("Group", {Caption().Named("Group Text").Weight(FontWeight::SemiBold).At(Anchor::Center)})
                        .Size(side)
                        .Background(UserUIController::bubbleColorRegular)
                        .Round();
    if (input == AvatarInput::Clickable)
        group.With<Button>().With<UIDialogButton>(DialogType::CollaborationUserList);
    else
        group.PassThrough();
    // The negative gap makes neighbouring bubbles overlap. The group bubble sits outside
    // "Avatars", so bubbles added there later still come before it.
    Element bar = Row({Row().Named("Avatars").Gap(-theme.grid / 2), std::move(group)})
                      .Gap(theme.grid / 2)
                      .With<CollaborationUIController>(std::move(options));
    // Applied once the bar is built, so that pointer input is not blocked by it and can reach what
    // lies beneath.
    if (input == AvatarInput::ShowOnly)
        bar.Then([](Widget& widget) { widget.Owner().FindOrAdd<WidgetGroup>().blocksPointer = false; });
    return bar;
}

} // namespace Quarn
