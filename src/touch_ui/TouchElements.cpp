#include "touch_ui/TouchElements.h"

#include "engine/widgets/Picture.h"
#include "touch_ui/controls/SlideToggle.h"

namespace Quarn::Ui {
namespace {

constexpr float k_SwitchWidth = 44.0f;
constexpr float k_SwitchHeight = 24.0f;
constexpr float k_HandleInset = 3.0f;

Element ButtonGround(std::string name, Elements content, bool isToggle) {
    const Theme& theme = GetTheme();
    ButtonControl::Settings settings{.isToggle = isToggle, .descriptorGraphic = "Caption"};
    return Row(std::move(content))
        .Named(std::move(name))
        .Padding(2 * theme.grid, 0.0f)
        .Along(StackAlign::Center)
        .MinHeight(theme.touchTarget)
        .MinWidth(theme.touchTarget)
        .Background(UIConfig::propertyBaseColor)
        .Radius(theme.controlRadius)
        .With<ButtonControl>(settings);
}

} // namespace

Element TouchButton(std::string name, std::string text, std::string icon, bool isToggle) {
    Elements content;
    if (!icon.empty())
        content.push_back(Icon(std::move(icon)).Size(20.0f).Tint(UIConfig::propertyTextBaseColor));
    content.push_back(Body(std::move(text)).Named("Caption").Weight(FontWeight::Medium));
    return ButtonGround(std::move(name), std::move(content), isToggle);
}

Element TouchIconButton(std::string name, std::string icon, bool isToggle) {
    const Theme& theme = GetTheme();
    return Element(std::move(name), {Icon(std::move(icon)).At(Anchor::Center).Named("Caption")})
        .Size(theme.touchTarget)
        .Background(UIConfig::propertyBaseColor)
        .Radius(theme.controlRadius)
        .With<ButtonControl>(ButtonControl::Settings{.isToggle = isToggle, .descriptorGraphic = "Caption"});
}

Element Switch(std::string name, bool on) {
    const Theme& theme = GetTheme();
    const float handle = k_SwitchHeight - 2 * k_HandleInset;
    const SlideToggle::Colors colors{.handleOff = theme.textStrong,
                                     .handleOn = k_White,
                                     .backgroundOff = Color::FromBytes(72, 72, 72),
                                     .backgroundOn = theme.accent};
    return Element(std::move(name), {Plate("Handle", colors.handleOff).Round().Size(handle).At(Anchor::Center).PassThrough()})
        .Size(k_SwitchWidth, k_SwitchHeight)
        .Background(colors.backgroundOff)
        .Round()
        .With<SlideToggle>(colors)
        .Configure<SlideToggle>([on](SlideToggle& toggle) { toggle.SetOn(on); });
}

} // namespace Quarn::Ui
