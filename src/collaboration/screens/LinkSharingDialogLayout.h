#pragma once

namespace Quarn {

class LinkSharingUIController;
class LinkSharingManager;
class UIStateManager;
class Widget;

/// The share button and, under it, the sub-dialog with the access switch, the access message and the copy button.
LinkSharingUIController& BuildLinkSharingDialog(Widget& parent, UIStateManager& store, LinkSharingManager& sharing);

} // namespace Quarn
