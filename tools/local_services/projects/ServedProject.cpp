/*
 * Settles the id and name of a hosted project once, in the constructor, and then answers which
 * server it belongs to and who its members are.
 */
#include "local_services/projects/ServedProject.h"

#include "ProjectServer/Common.pb.h"
#include "core/Crypto.h"
#include "syncmodel/account/QuarnProjectHost.h"

#include <algorithm>

namespace Quarn {
namespace {

constexpr std::size_t k_LinkTokenBytes = 12;

} // namespace

// The folder path is taken from m_Listing because the parameter has been moved from, so m_Listing
// must stay declared before m_Folder.
ServedProject::ServedProject(ProjectListing listing)
    : m_Listing(std::move(listing)), m_Folder(m_Listing.folder), m_LinkToken(RandomHex(k_LinkTokenBytes)) {
    const Morvane::Project stored = m_Folder.ReadRecord().project();
    // The id comes first, since the name may fall back to it. For a path such as "b/.", canonical
    // makes the last component "b" rather than ".".
    if (m_Listing.id.empty())
        m_Listing.id = stored.id().empty() ? canonical(m_Listing.folder).filename().string() : stored.id();
    if (m_Listing.name.empty())
        m_Listing.name = stored.name().empty() ? m_Listing.id : stored.name();
}

std::string_view ServedProject::ServerId() const {
    switch (m_Listing.host) {
    case HostKind::Cloud:
        return k_CloudServerId;
    case HostKind::Network:
        return k_NetworkServerId;
    case HostKind::Local:
        break;
    }
    return QuarnProjectHost::k_LocalServiceId;
}

bool ServedProject::IsMember(std::string_view userId) const {
    return m_Listing.members.empty() || std::ranges::find(m_Listing.members, userId) != m_Listing.members.end();
}

} // namespace Quarn
