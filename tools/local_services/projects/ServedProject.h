#pragma once

#include "local_services/projects/ProjectFolder.h"
#include "local_services/projects/ProjectListing.h"

#include <atomic>

namespace Quarn {

/// A project that the local services host. Safe on any thread.
class ServedProject {
public:
    static constexpr std::string_view k_CloudServerId = "ffffffff-ffff-ffff-ffff-ffffffffffff";
    static constexpr std::string_view k_NetworkServerId = "5e1f0c3a-7b52-4d6e-9a10-2c8b4f6d7e01";

    explicit ServedProject(ProjectListing listing);

    /// With its id and name filled in.
    const ProjectListing& Listing() const { return m_Listing; }
    std::string_view ServerId() const;
    ProjectFolder& Folder() { return m_Folder; }

    bool IsMember(std::string_view userId) const;
    /// Members may, and so may everybody while the sharing link is public.
    bool MayView(std::string_view userId) const { return m_IsLinkPublic || IsMember(userId); }

    const std::string& LinkToken() const { return m_LinkToken; }
    bool IsLinkPublic() const { return m_IsLinkPublic; }
    void SetLinkPublic(bool isPublic) { m_IsLinkPublic = isPublic; }

private:
    ProjectListing m_Listing;
    ProjectFolder m_Folder;
    std::string m_LinkToken;
    std::atomic<bool> m_IsLinkPublic = false;
};

} // namespace Quarn
