#include "engine/widgets/builder/Elements.h"

#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/ScrollView.h"
#include "engine/widgets/controls/TextField.h"
#include "engine/widgets/controls/TextFieldView.h"

namespace Quarn::Ui {
namespace {

/// An icon beside text is a little smaller than one that stands alone.
constexpr float k_InlineIconSize = 20.0f;
/// From the edge of a row or a field to its content.
constexpr float k_ContentInset = 12.0f;

Element Line(std::string name, StackDirection direction, Elements children) {
    const StackAlign across = direction == StackDirection::Row ? StackAlign::Center : StackAlign::Stretch;
    return Element(std::move(name), std::move(children))
        .With<Stack>(StackStyle{.direction = direction, .gap = GetTheme().grid, .across = across});
}

Element Words(std::string text, float size, FontWeight weight, Color color) {
    return Element("Label").With<Label>(std::move(text), TextStyle{.size = size, .weight = weight}).Tint(color);
}

/// The rounded ground, as tall as a touch target, that buttons, rows and fields share.
Element Ground(std::string name, Color color, Elements children) {
    const Theme& theme = GetTheme();
    return Line(std::move(name), StackDirection::Row, std::move(children))
        .Padding(k_ContentInset, 0.0f)
        .MinHeight(theme.touchTarget)
        .Background(color)
        .Radius(theme.controlRadius);
}

Element& AsButton(Element&& element, ButtonColors off, ButtonColors on) {
    return element.With<Button>().Configure<Button>([=](Button& button) { button.SetColors(off, on); });
}

Element ButtonOfKind(std::string name, ButtonKind kind, Elements content) {
    const Theme& theme = GetTheme();
    const ButtonColors accented{theme.accent, k_White};
    const ButtonColors off = kind == ButtonKind::Primary  ? accented
                             : kind == ButtonKind::Danger ? ButtonColors{theme.danger, k_White}
                             : kind == ButtonKind::Quiet  ? ButtonColors{k_Transparent, theme.text}
                                                          : ButtonColors{theme.control, theme.text};
    return AsButton(Ground(std::move(name), off.face, std::move(content)), off, accented).Along(StackAlign::Center);
}

Element FieldOf(std::string name, std::string placeholder, Elements leading, const Elements& trailing) {
    leading.push_back(Element("Text").With<TextFieldView>().Grow());
    leading.insert(leading.end(), trailing.begin(), trailing.end());
    return Ground(std::move(name), GetTheme().field, std::move(leading))
        .Padding({k_ContentInset, 0.0f, trailing.empty() ? k_ContentInset : 0.0f, 0.0f})
        .Border(GetTheme().outline)
        .With<TextField>()
        .Configure<TextField>([placeholder](TextField& field) { field.SetPlaceholder(placeholder); });
}

} // namespace

Element Area(std::string name, Elements children) {
    return Element(std::move(name), std::move(children));
}

Element Row(Elements children) {
    return Line("Row", StackDirection::Row, std::move(children));
}

Element Column(Elements children) {
    return Line("Column", StackDirection::Column, std::move(children));
}

Element Panel(std::string name, Elements children) {
    const Theme& theme = GetTheme();
    return Line(std::move(name), StackDirection::Column, std::move(children))
        .Padding(theme.panelPadding)
        .Background(theme.panel)
        .Radius(theme.panelRadius)
        .Border(theme.outline)
        .Shadow(theme.panelShadow);
}

Element Toolbar(std::string name, StackDirection direction, Elements children) {
    const Theme& theme = GetTheme();
    const float step = theme.grid / 2;
    return Line(std::move(name), direction, std::move(children))
        .Padding(step)
        .Gap(step)
        .Background(theme.panel)
        .Radius(theme.panelRadius)
        .Border(theme.outline)
        .Shadow(theme.panelShadow / 2);
}

Element ScrollList(std::string name, Elements rows, StackDirection direction) {
    return Element(std::move(name), {Line("Content", direction, std::move(rows)).Gap(0.0f)})
        .With<ScrollView>(direction);
}

Element PanelHeader(std::string title, Elements trailing) {
    trailing.insert(trailing.begin(), Heading(std::move(title)).Named("Title").Grow());
    // The buttons reach into the panel's padding, so that it is their icons that line up with its content.
    const Theme& theme = GetTheme();
    return Row(std::move(trailing))
        .Named("Header")
        .Gap(0.0f)
        .Padding({0.0f, -theme.grid, -theme.grid, 0.0f})
        .MinHeight(theme.touchTarget - theme.grid);
}

Element Property(std::string label, Element control) {
    return Row({Body(label).Grow(), std::move(control)}).Named(label + " row").MinHeight(GetTheme().touchTarget);
}

Element Spacer() {
    return Element("Spacer").Grow();
}

Element Divider(StackDirection within) {
    Element line = Plate("Divider", GetTheme().outline).PassThrough();
    return within == StackDirection::Row ? line.Size(1.0f, GetTheme().iconSize) : line.Height(1.0f);
}

Element Title(std::string text) {
    return Words(std::move(text), GetTheme().titleSize, FontWeight::SemiBold, GetTheme().textStrong);
}

Element Heading(std::string text) {
    return Words(std::move(text), GetTheme().headingSize, FontWeight::SemiBold, GetTheme().textStrong);
}

Element Body(std::string text) {
    return Words(std::move(text), GetTheme().bodySize, FontWeight::Regular, GetTheme().text);
}

Element Caption(std::string text) {
    return Words(std::move(text), GetTheme().captionSize, FontWeight::Regular, GetTheme().textMuted);
}

Element Paragraph(std::string text) {
    return Body(std::move(text)).Wrap();
}

Element Plate(std::string name, Color color) {
    return Element(std::move(name)).With<Picture>(color);
}

Element Ring(std::string name, Color color, float stroke) {
    return Plate(std::move(name), color).Round().Configure<Picture>([stroke](Picture& ring) {
        ring.style.stroke = stroke;
    });
}

Element Icon(std::string icon) {
    const Theme& theme = GetTheme();
    return Element("Icon").With<Picture>(theme.text, Sprite::Icon(std::move(icon))).Size(theme.iconSize).PassThrough();
}

Element Photo(std::string name, Sprite sprite) {
    return Element(std::move(name)).With<Picture>(k_White, std::move(sprite));
}

Element TextButton(std::string name, std::string text, ButtonKind kind, std::string icon) {
    Elements content;
    if (!icon.empty())
        content.push_back(Icon(std::move(icon)).Size(k_InlineIconSize));
    content.push_back(Body(std::move(text)).Named("Caption").Weight(FontWeight::Medium));
    const Theme& theme = GetTheme();
    return ButtonOfKind(std::move(name), kind, std::move(content))
        .Padding(2 * theme.grid, 0.0f)
        .MinWidth(10 * theme.grid);
}

Element IconButton(std::string name, std::string icon, ButtonKind kind) {
    return ButtonOfKind(std::move(name), kind, {Icon(std::move(icon))})
        .MinHeight(0.0f)
        .Padding(0.0f)
        .Size(GetTheme().touchTarget);
}

Element ListRow(std::string name, Elements children) {
    const Theme& theme = GetTheme();
    return AsButton(Ground(std::move(name), k_Transparent, std::move(children)), {k_Transparent, theme.text},
                    {theme.accentSoft, theme.textStrong})
        .Gap(k_ContentInset);
}

Element MenuItem(std::string name, std::string text, std::string icon) {
    Elements content;
    if (!icon.empty())
        content.push_back(Icon(std::move(icon)).Size(k_InlineIconSize));
    content.push_back(Body(std::move(text)).Named("Caption").Grow());
    return ListRow(std::move(name), std::move(content));
}

Element Field(std::string name, std::string placeholder, Elements trailing) {
    return FieldOf(std::move(name), std::move(placeholder), {}, trailing);
}

Element SearchField(std::string name, std::string placeholder, Elements trailing) {
    const Element glass = Icon("search").Size(k_InlineIconSize).Tint(GetTheme().textMuted);
    return FieldOf(std::move(name), std::move(placeholder), {glass}, trailing);
}

Element TextArea(std::string name, std::string placeholder, int minLines, int maxLines) {
    return Field(std::move(name), std::move(placeholder))
        .Padding(k_ContentInset)
        .Across(StackAlign::Stretch)
        .Configure<TextField>([=](TextField& field) { field.SetLines(minLines, maxLines); });
}

Element Choice(std::string name, std::vector<std::string> options) {
    const Theme& theme = GetTheme();
    const Elements content{Body().Named("Caption").Grow(),
                           Icon("expand_more").Size(k_InlineIconSize).Tint(theme.textMuted)};
    return Ground(std::move(name), theme.control, content).With<DropDown>(std::move(options));
}

} // namespace Quarn::Ui
