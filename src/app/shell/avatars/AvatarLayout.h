#pragma once

#include "app/shell/avatars/CollaborationUIController.h"
#include "engine/widgets/builder/Element.h"

namespace Quarn {

/// Whether a bubble takes clicks. A project row's bubbles only show who is there.
enum class AvatarInput { Clickable, ShowOnly };

/// One collaborator's bubble of `side` units, with its following mark and its muted and speaking icons.
Ui::Element AvatarBubble(float side, AvatarInput input);

/// A bar of bubbles with its "+n" bubble, which opens the list of all users when the bubbles take clicks.
Ui::Element AvatarBar(float side, AvatarInput input, CollaborationUIController::Options options);

} // namespace Quarn
