#pragma once

namespace Quarn {

class PopUpManager;
class Widget;

/// Builds the four pop-ups over the whole of `parent`, the modal one on top, and the manager that shows them.
PopUpManager& BuildPopUps(Widget& parent);

} // namespace Quarn
