#pragma once

#include <string>

namespace Quarn {

/// A deep link's request to open a project.
struct OpenInViewerInfo {
    std::string ServerId;
    std::string ProjectId;
    std::string SourceId{};
    std::string ViewerId{};

    bool operator==(const OpenInViewerInfo&) const = default;
};

} // namespace Quarn
