#pragma once

#include "engine/widgets/builder/Elements.h"
#include "touch_ui/controls/ButtonControl.h"

/// The touch controls in the vocabulary of layouts, coloured by the theme.
namespace Quarn::Ui {

/// A `ButtonControl` on a rounded ground with a caption and, if one is named, an icon before it.
Element TouchButton(std::string name, std::string text, std::string icon = {}, bool isToggle = true);
/// A square `ButtonControl` with an icon, such as a tool of a side bar.
Element TouchIconButton(std::string name, std::string icon, bool isToggle = true);
/// A `SlideToggle`.
Element Switch(std::string name, bool on = false);

} // namespace Quarn::Ui
