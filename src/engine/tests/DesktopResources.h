#pragma once

#include <string>

namespace Quarn {

/// The X resources of the display in `DISPLAY`, as a desktop sets them for its programs. It holds a connection while it
/// lives, since a server that loses its last client resets and forgets them.
class DesktopResources {
public:
    DesktopResources();
    ~DesktopResources();
    DesktopResources(const DesktopResources&) = delete;
    DesktopResources& operator=(const DesktopResources&) = delete;

    bool IsOpen() const { return m_Connection != nullptr; }
    /// Replaces them all, such as with "Xft.dpi:\t144\n".
    void Set(const std::string& resources);

private:
    void* m_Connection;
};

} // namespace Quarn
