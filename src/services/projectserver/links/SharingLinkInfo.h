#pragma once

#include "core/Uri.h"

#include <string>

namespace Quarn {

/// Who may follow a sharing link: the project's members, or everybody who is signed in.
enum class LinkPermission { Private = 0, Public = 1 };

/// The sharing link of a project.
struct SharingLinkInfo {
    std::string Domain;
    std::string LinkToken;
    LinkPermission Permission = LinkPermission::Private;
    Quarn::Uri Uri;

    bool operator==(const SharingLinkInfo&) const = default;
};

/// Why the project behind a sharing link could not be had.
enum class SharedLinkException { NotFoundException = 0, ConnectionException = 1, AccessDeniedException = 2 };

} // namespace Quarn
