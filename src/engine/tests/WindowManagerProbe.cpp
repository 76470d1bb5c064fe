#include "engine/tests/DesktopResources.h"

#include <X11/Xatom.h>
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

DesktopResources::DesktopResources() : m_Connection(XOpenDisplay(nullptr)) {}

DesktopResources::~DesktopResources() {
    if (m_Connection)
        XCloseDisplay(static_cast<Display*>(m_Connection));
}

void DesktopResources::Set(const std::string& resources) {
    auto* const connection = static_cast<Display*>(m_Connection);
    XChangeProperty(connection, DefaultRootWindow(connection), XInternAtom(connection, "RESOURCE_MANAGER", False),
                    XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(connection, False);
}

} // namespace Quarn
