/*
 * Answers questions about the host from the C library, the environment, the network interfaces and
 * SDL. Nothing is cached, so each call sees the current state. Lists and strings that the
 * libraries allocate are held by smart pointers with the library's own release function, and
 * failures turn into a plain value such as an empty text.
 */
#include "platform/desktop/DesktopServices.h"

#include "core/Text.h"
#include "platform/Environment.h"
#include "platform/Log.h"

#include <SDL_clipboard.h>
#include <SDL_error.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <climits>
#include <memory>

namespace Quarn {

std::string MachineName() {
    // One zeroed byte more than gethostname is told of, so the name is terminated even when it is
    // cut short.
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, HOST_NAME_MAX);
    return name;
}

std::string RegionCode() {
    // The first variable that is set decides, even if it names no region: LC_ALL=C gives an empty
    // code although LANG may hold one.
    for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
        const auto locale = ReadEnvironment(variable);
        if (!locale)
            continue;
        const auto separator = locale->find('_');
        return separator == std::string::npos ? "" : ToLowerAscii(locale->substr(separator + 1, 2));
    }
    return {};
}

// Entries without an address, or with one of another family than IPv4 and IPv6, do not count. An
// empty list gives false.
bool LeadsOffThisDevice(const ifaddrs* interfaces) {
    constexpr unsigned k_Working = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const bool addressed =
            entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        // Both working flags must be set, so an interface that is switched on but not running is
        // passed over.
        if (addressed && (entry->ifa_flags & k_Working) == k_Working && (entry->ifa_flags & IFF_LOOPBACK) == 0)
            return true;
    }
    return false;
}

bool DesktopNetwork::IsReachable() const {
    ifaddrs* first = nullptr;
    // A sandbox may hide the list while the network works.
    if (::getifaddrs(&first) != 0)
        return true;
    // Takes the list over only after getifaddrs succeeded, and frees it once the walk below is
    // done.
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> list(first, &::freeifaddrs);
    return LeadsOffThisDevice(first);
}

std::string DesktopClipboard::Text() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

bool DesktopClipboard::SetText(const std::string& text) {
    // SDL reports success as 0. The text goes over as a C string, so it ends at its first zero
    // byte.
    if (SDL_SetClipboardText(text.c_str()) == 0)
        return true;
    Log::Warning("Could not write to the clipboard: {}", SDL_GetError());
    return false;
}

std::string DesktopClipboard::SelectionText() const {
    // The primary selection is separate from the clipboard: it holds what was last marked, and a
    // middle click pastes it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetPrimarySelectionText(), &SDL_free);
    return text ? text.get() : "";
}

void DesktopClipboard::SetSelectionText(const std::string& text) {
    // Losing a selection costs nothing that the user asked to keep.
    if (SDL_SetPrimarySelectionText(text.c_str()) != 0)
        Log::Debug("Could not set the primary selection: {}", SDL_GetError());
}

} // namespace Quarn
