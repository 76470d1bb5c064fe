#pragma once

#include <string>

namespace Quarn {

struct ObjectSelectionInfo;
struct RoomConnectionStateData;
struct SessionState;

/// What the store tells collaboration. The store itself connects the matchmaker, joins and leaves rooms, and does so
/// again around a pause.
class ICollaborationController {
public:
    virtual ~ICollaborationController() = default;

    /// Once, at the first sign-in and before the matchmaker is connected.
    virtual void ConnectMultiplayerEvents() = 0;
    virtual bool connectToLocalServer() const = 0;
    /// Shows the local user's selection to the room.
    virtual void SetNetworkSelected(const ObjectSelectionInfo& selection) = 0;

    /// Switches the measuring of the local microphone's level.
    virtual void EnableMicInput(bool isEnabled) = 0;
    virtual bool IsVoiceConnected() const = 0;
    /// Called only while voice is connected.
    virtual void ToggleUserMicrophone(const std::string& matchmakerId) = 0;

    virtual void OnApplicationPause(bool isPaused) = 0;
    virtual void OnApplicationQuit() = 0;
};

/// The two records that collaboration writes without an action. Edit in place, then announce; a listener may change
/// them again, so keep no iterator across an announcement.
class ICollaborationStore {
public:
    virtual ~ICollaborationStore() = default;

    virtual SessionState& EditSession() = 0;
    virtual RoomConnectionStateData& EditRoom() = 0;
    virtual void ForceSendSessionStateChangedEvent() = 0;
    virtual void ForceSendConnectionChangedEvent() = 0;
    /// For the matchmaker's room-list stream, when it has answered or ended.
    virtual void TryConsumeInteropRequest() = 0;
};

} // namespace Quarn
