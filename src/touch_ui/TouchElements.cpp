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

Element Triangle(std::string name, Color color, float width, float height) {
    return Plate(std::move(name), color).Size(width, height).PassThrough().Configure<Picture>([](Picture& picture) {
        picture.style.triangle = true;
    });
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
    return Element(std::move(name),
                   {Plate("Handle", colors.handleOff).Round().Size(handle).At(Anchor::Center).PassThrough()})
        .Size(k_SwitchWidth, k_SwitchHeight)
        .Background(colors.backgroundOff)
        .Round()
        .With<SlideToggle>(colors)
        .Configure<SlideToggle>([on](SlideToggle& toggle) { toggle.SetOn(on); });
}

} // namespace Quarn::Ui

namespace Quarn::Ui {

Element Dial(std::string name, DialSettings settings) {
    const Theme& theme = GetTheme();
    // The ring reaches a little beyond the marks, whose labels stand on it.
    const float diameter = 2 * settings.markedEntryRadius + 12 * theme.grid;
    if (settings.scaleRadiusMinMax == Vec2(0.0f)) {
        const float outer = 1.0f - theme.grid / diameter;
        settings.scaleRadiusMinMax = {outer - 3 * theme.grid / diameter, outer};
        settings.scaleColor = theme.textMuted;
    }
    const Element mark = Area("Mark", {Area("Button", {Caption().Named("Label").Tint(theme.text)})
                                           .Size(6 * theme.grid, 3 * theme.grid)
                                           .At(Anchor::Center)})
                             .Size(1.0f)
                             .At(Anchor::Center);
    const Element arrow =
        Area("Arrow",
             {Triangle("Tip", theme.accent, 2 * theme.grid, 1.5f * theme.grid).At(Anchor::Center).Rotate(-90.0f)})
            .Size(2 * theme.grid)
            .At(Anchor::Center);
    return Area(std::move(name), {Plate("Ring", theme.panel)
                                      .Round()
                                      .Border(theme.outline)
                                      .Shadow(theme.panelShadow)
                                      .Size(diameter)
                                      .At(Anchor::Center)
                                      .Add(Photo("Scale").Fill().PassThrough()),
                                  Row({Body().Named("Value").Weight(FontWeight::SemiBold).Tint(k_White)})
                                      .Named("Selector Background")
                                      .Padding(1.5f * theme.grid, 0.5f * theme.grid)
                                      .MinHeight(4 * theme.grid)
                                      .Background(theme.accent)
                                      .Round()
                                      .At(Anchor::Center)
                                      .PassThrough(),
                                  arrow})
        .Size(diameter)
        .With<DialControl>(settings, mark);
}

} // namespace Quarn::Ui
