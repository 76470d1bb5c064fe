#pragma once

#include "core/Event.h"

namespace Quarn {

/// A window that opens and closes, fading, and takes input only while it is open.
class IDialog {
public:
    virtual ~IDialog() = default;
    virtual bool open() const = 0;
    /// Animated unless `instant`. During the fade the window takes input only with `setInteractable`.
    virtual void Open(bool instant = false, bool setInteractable = true) = 0;
    virtual void Close(bool instant = false) = 0;
    /// Raised when an open window starts to close.
    virtual Event<>& dialogClose() = 0;
    /// Raised when a closed window starts to open.
    virtual Event<>& dialogOpen() = 0;
};

} // namespace Quarn
