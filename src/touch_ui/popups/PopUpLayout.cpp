#include "touch_ui/popups/PopUpLayout.h"

#include "engine/widgets/Picture.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/popups/ModalPopup.h"
#include "touch_ui/popups/Notification.h"
#include "touch_ui/popups/PopUpManager.h"
#include "touch_ui/popups/Tooltip.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_NoticeWidth = 360.0f;
constexpr float k_ModalWidth = 400.0f;
constexpr float k_TooltipWidth = 280.0f;
constexpr Vec2 k_ArrowSize{16.0f, 8.0f};

/// A pop-up's own object covers the screen and holds its container.
template <typename T>
Element Holder(std::string name, Element container) {
    return Area(std::move(name), {std::move(container).Named("Container")}).Fill().Then([](Widget& widget) {
        widget.Owner().Add<T>(*widget.Find("Container"));
    });
}

/// Notices do not stop the pointer: the user reads them while going on with the work below.
Element& Unblocking(Element&& element) {
    return element.Then([](Widget& widget) { widget.Owner().FindOrAdd<WidgetGroup>().blocksPointer = false; });
}

Element NoticeIcon() {
    return Icon("info").Tint(GetTheme().accentText);
}

Element TooltipLayout() {
    const Theme& theme = GetTheme();
    Element arrow = Plate("Arrow", theme.panel)
                        .Size(k_ArrowSize.x, k_ArrowSize.y)
                        .At(Anchor::Center)
                        .PassThrough()
                        .Configure<Picture>([](Picture& picture) { picture.style.triangle = true; });
    Element box = Row({NoticeIcon().Size(20.0f), Paragraph().MaxWidth(k_TooltipWidth), std::move(arrow)})
                      .Padding(1.5f * theme.grid, theme.grid)
                      .MinHeight(theme.touchTarget - theme.grid)
                      .Background(theme.panel)
                      .Radius(theme.controlRadius)
                      .Shadow(theme.panelShadow / 2);
    return Unblocking(Holder<Tooltip>("Tooltip", std::move(box).At(Anchor::Center)));
}

Element NotificationLayout() {
    const Theme& theme = GetTheme();
    Element box = Panel("", {Row({NoticeIcon(), Paragraph().Grow()}).Gap(1.5f * theme.grid)})
                      .Width(k_NoticeWidth)
                      .Padding(2 * theme.grid, 1.5f * theme.grid)
                      .At(Anchor::Top, {0.0f, -3 * theme.grid});
    return Unblocking(Holder<Notification>("Notification", std::move(box)));
}

Element BigNotificationLayout() {
    const Theme& theme = GetTheme();
    Element box = Panel("", {Heading(), Paragraph().Tint(theme.textMuted)})
                      .Width(k_NoticeWidth)
                      .At(Anchor::Top, {0.0f, -3 * theme.grid});
    return Unblocking(Holder<BigNotification>("BigNotification", std::move(box)));
}

Element ModalLayout() {
    const Theme& theme = GetTheme();
    Element box =
        Panel("Container", {Heading().Named("Title"), Paragraph().Named("Body"),
                            Row({Spacer(), TextButton("Negative", ""), TextButton("Positive", "", ButtonKind::Primary)})
                                .Named("Buttons")
                                .Padding({0.0f, theme.grid, 0.0f, 0.0f})})
            .Width(k_ModalWidth)
            .Gap(theme.grid)
            .Padding(3 * theme.grid)
            .WithinParent(4 * theme.grid, 4 * theme.grid)
            .At(Anchor::Center);
    return Area("ModalPopUp", {std::move(box)}).Fill().With<Picture>(theme.scrim).Then([](Widget& widget) {
        widget.Owner().Add<ModalPopup>(*widget.Find("Container"), widget.Find("Negative")->Owner().Get<Button>(),
                                       widget.Find("Positive")->Owner().Get<Button>());
    });
}

} // namespace

PopUpManager& BuildPopUps(Widget& parent) {
    Widget& popUps = Area("PopUps", {TooltipLayout(), NotificationLayout(), BigNotificationLayout(), ModalLayout()})
                         .Fill()
                         .Build(parent);
    return popUps.Owner().Add<PopUpManager>(popUps.Find("Tooltip")->Owner().Get<Tooltip>(),
                                            popUps.Find("Notification")->Owner().Get<Notification>(),
                                            popUps.Find("BigNotification")->Owner().Get<BigNotification>(),
                                            popUps.Find("ModalPopUp")->Owner().Get<ModalPopup>());
}

} // namespace Quarn
