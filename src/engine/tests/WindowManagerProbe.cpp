#include <X11/Xlib.h>

#include <string>

namespace Quarn {

// Only one client may watch for new windows on the root, so asking to watch fails while a window manager does.
bool HasWindowManager(const std::string& display) {
    Display* const connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    static bool s_Refused = false;
    s_Refused = false;
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent* error) {
        s_Refused = error->error_code == BadAccess;
        return 0;
    });
    XSelectInput(connection, DefaultRootWindow(connection), SubstructureRedirectMask);
    XSync(connection, False);
    XSetErrorHandler(previous);
    XCloseDisplay(connection);
    return s_Refused;
}

} // namespace Quarn
