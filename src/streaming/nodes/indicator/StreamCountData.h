#pragma once

namespace Quarn {

/// How many events of each kind a stream has carried.
struct StreamCountData {
    int addedCount = 0;
    int changedCount = 0;
    int removedCount = 0;

    int PresentCount() const { return addedCount - removedCount; }

    bool operator==(const StreamCountData&) const = default;
};

} // namespace Quarn
