/*
 * Holds the progress indicator's state as a plain value, compared field by field, message
 * included; by default nothing is pending.
 */
#pragma once

#include <string>

namespace Quarn {

enum class ProgressState { NoPendingRequest, PendingIndeterminate, PendingDeterminate };

/// What the progress indicator shows.
struct ProgressData {
    ProgressState progressState = ProgressState::NoPendingRequest;
    int currentProgress = 0;
    int totalCount = 0;
    std::string message;

    bool operator==(const ProgressData&) const = default;
};

} // namespace Quarn
