#pragma once

#include <string>
#include <string_view>

namespace Quarn::AnnotationsUtils {

inline constexpr std::string_view k_CloudServerId = "ffffffff-ffff-ffff-ffff-ffffffffffff";

/// Only projects on the cloud have annotations.
inline bool IsCloudProject(std::string_view serverId) {
    return serverId == k_CloudServerId;
}

struct ServerAndProject {
    std::string serverId;
    std::string projectId;
};

/// The first two parts between colons; a missing one is empty.
ServerAndProject SplitServerProjectId(std::string_view serverProjectId);

} // namespace Quarn::AnnotationsUtils
