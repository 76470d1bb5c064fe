#pragma once

#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Element.h"

/// The vocabulary in which layouts are written. Everything here takes its colours and sizes from the theme.
namespace Quarn::Ui {

// Containers. Only those with a ground stop the pointer.

/// A bare rectangle whose children are placed by their anchors.
Element Area(std::string name, Elements children = {});
/// Left to right, centred vertically, a grid step apart.
Element Row(Elements children = {});
/// Top to bottom, stretched to the column's width, a grid step apart.
Element Column(Elements children = {});
/// A padded column on a rounded dark ground with a shadow: a dialog, a card, a menu.
Element Panel(std::string name, Elements children = {});
/// A tight panel for icon buttons.
Element Toolbar(std::string name, StackDirection direction, Elements children = {});
/// A `ScrollView` whose child "Content" is a column, or a row, without gaps.
Element ScrollList(std::string name, Elements rows = {}, StackDirection direction = StackDirection::Column);

/// A panel's first row: its heading, named "Title", then `trailing` at the right.
Element PanelHeader(std::string title, Elements trailing = {});
/// A row as tall as a touch target with a text at the left and a control at the right, named "<label> row".
Element Property(std::string label, Element control);
/// Takes up the spare length of a row or column.
Element Spacer();
/// A hairline across a row or column.
Element Divider(StackDirection within = StackDirection::Column);

// Text, from large to small. Each is one line that ends in an ellipsis if it must, and is named "Label".

Element Title(std::string text = {});
Element Heading(std::string text = {});
Element Body(std::string text = {});
Element Caption(std::string text = {});
/// Body text that wraps.
Element Paragraph(std::string text = {});

// Pictures.

/// A rectangle of one colour; see `Radius`, `Round` and `Border`.
Element Plate(std::string name, Color color);
Element Ring(std::string name, Color color, float stroke);
/// An icon of the Material set, named "Icon". It lets the pointer through.
Element Icon(std::string icon);
/// A `Picture` for a texture.
Element Photo(std::string name, Sprite sprite = {});

// Controls.

enum class ButtonKind {
    Normal,
    Primary, ///< The one action that a dialog is for.
    Quiet,   ///< No ground until it is hovered or on.
    Danger,
};

/// A `Button` with the child "Caption" and, if an icon is named, the child "Icon" before it.
Element TextButton(std::string name, std::string text, ButtonKind kind = ButtonKind::Normal, std::string icon = {});
/// A square `Button` with the child "Icon".
Element IconButton(std::string name, std::string icon, ButtonKind kind = ButtonKind::Quiet);
/// A row that is a `Button`, for lists. It is tinted while it is on.
Element ListRow(std::string name, Elements children = {});
/// A list row with a caption and, if one is named, an icon.
Element MenuItem(std::string name, std::string text, std::string icon = {});

/// A `TextField` of one line, with room for `trailing` at its right.
Element Field(std::string name, std::string placeholder = {}, Elements trailing = {});
/// A `Field` with a magnifying glass.
Element SearchField(std::string name, std::string placeholder = "Search", Elements trailing = {});
/// A `TextField` that wraps, and grows with its text.
Element TextArea(std::string name, std::string placeholder = {}, int minLines = 1, int maxLines = 6);
/// A `DropDown`.
Element Choice(std::string name, std::vector<std::string> options = {});

} // namespace Quarn::Ui
