#pragma once

#include "app/state/records/ProjectRoom.h"
#include "app/state/records/RoomConnectionStateData.h"
#include "core/Color.h"

#include <optional>
#include <string>

namespace Quarn {

class UIStateManager;

/// What a list row or the details dialog shows of one collaborator, read from the store's records.
namespace CollaboratorView {

bool IsLocallyMuted(const RoomConnectionStateData& room, const std::string& matchmakerId);
bool IsMuted(const RoomConnectionStateData& room, const std::string& matchmakerId);

/// Follows the user's camera, or in VR goes to where they stand. A user without an avatar is not followed.
void Follow(const UIStateManager& store, const std::string& matchmakerId);

} // namespace CollaboratorView
} // namespace Quarn
