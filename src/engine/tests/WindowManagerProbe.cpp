#include <X11/Xlib.h>

#include <string>

namespace Quarn {

// A window manager is the one client that asks for redirection of the root's children. The root's attributes hold
// what all clients together ask for, so this looks without asking for anything itself: a probe that asked, however
// briefly, could make a manager that is just starting give up.
bool HasWindowManager(const std::string& display) {
    Display* const connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    XWindowAttributes attributes{};
    const bool managed = XGetWindowAttributes(connection, DefaultRootWindow(connection), &attributes) != 0 &&
                         (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    XCloseDisplay(connection);
    return managed;
}

} // namespace Quarn
