#pragma once

#include "app/shell/buttons/UIDialogButton.h"
#include "engine/widgets/builder/Elements.h"

/// The shell's additions to the vocabulary of layouts.
namespace Quarn::Ui {

/// An icon button with a `ToolButton`.
Element BarButton(std::string name, std::string icon);
/// An icon button with a `UIDialogButton`. It can be used while the toolbars are enabled.
Element DialogButton(std::string name, std::string icon, DialogType dialog, DialogLevel level = DialogLevel::Main);

/// A panel of the standard width for `ShellLayout::AddDialog`, which makes it a `DialogWindow`: a heading, a button
/// named "Close" that has the store
/// close it, then `content`.
Element ShellDialog(std::string title, Elements content, DialogLevel level = DialogLevel::Main);
/// The small heading of a group of rows in a dialog.
Element SectionHeading(std::string text);
/// A round badge of a person: their initials in a label named "Initials", on `background`. It takes no pointer.
Element InitialsBubble(std::string name, float side, Color background);

} // namespace Quarn::Ui
