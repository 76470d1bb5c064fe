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
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, HOST_NAME_MAX);
    return name;
}

std::string RegionCode() {
    for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
        const auto locale = ReadEnvironment(variable);
        if (!locale)
            continue;
        const auto separator = locale->find('_');
        return separator == std::string::npos ? "" : ToLowerAscii(locale->substr(separator + 1, 2));
    }
    return {};
}

bool DesktopNetwork::IsReachable() const {
    ifaddrs* first = nullptr;
    // A sandbox may hide the list while the network works.
    if (::getifaddrs(&first) != 0)
        return true;
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> list(first, &::freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (entry->ifa_flags & IFF_UP)
            return true;
    }
    return false;
}

std::string DesktopClipboard::Text() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void DesktopClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("Could not write to the clipboard: {}", SDL_GetError());
}

} // namespace Quarn
