#pragma once

namespace Quarn {

class LinkSharingUIController;
class LinkSharingManager;
class ShellLayout;
class UIStateManager;

/// The app bar's share button and the sub-dialog that it opens, with the access switch, the access message and the
/// copy button.
LinkSharingUIController& BuildLinkSharingDialog(ShellLayout& shell, UIStateManager& store, LinkSharingManager& sharing);

} // namespace Quarn
