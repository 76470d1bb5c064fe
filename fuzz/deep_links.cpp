// A link handed to the viewer by the system, a later launch or a web page: parsed as an address, checked for the
// viewer's scheme, and read as a route of the sign-in and link-sharing flows.

#include "FuzzInput.h"

#include "core/Uri.h"
#include "platform/desktop/InstanceChannel.h"
#include "services/projectserver/links/UrlHelper.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    const std::string_view text = Fuzz::AsText(data, size);
    static const std::array<std::string, 2> linkDomains{"share.example.test", "Links.Example.Test"};

    IsDeepLink(text);
    if (const auto uri = Uri::Parse(text)) {
        Fuzz::Expect(uri->path.starts_with('/'), "a path starts with a slash");
        const auto again = Uri::Parse(uri->ToString());
        Fuzz::Expect(again == uri, "an address reads back as itself");
        uri->IsSecureHttp();
        uri->QueryValue("jwt");
    }
    Fuzz::Expect(PercentDecode(PercentEncode(text)) == text, "decoding undoes encoding");

    if (const auto link = UrlHelper::TryParseDeepLink(text, linkDomains)) {
        Fuzz::Expect(link->route != DeepLinkRoute::none || Uri::Parse(text)->host == "none",
                     "only the host \"none\" names no route");
    }
    return 0;
}
