#pragma once

namespace Quarn {

/// How many items of one kind have been streamed in, changed and removed.
struct StreamCountData {
    int addedCount = 0;
    int changedCount = 0;
    int removedCount = 0;

    bool operator==(const StreamCountData&) const = default;
};

} // namespace Quarn
