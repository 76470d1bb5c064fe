/*
 * Connects the microphone button to the local user's voice state. Room changes drive the icons,
 * level and toggle state, while store changes decide whether the button is usable and visible. A
 * click dispatches an action rather than altering the icons, which change only once the room
 * record does.
 */
#include "collaboration/ui/MicrophoneButtonController.h"

#include "app/shell/help/HelpDialogController.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/controls/Button.h"
#include "platform/DeviceServices.h"

namespace Quarn {
namespace {

constexpr float k_WaitingAlpha = 0.4f;

} // namespace

// The button is required, but each icon may be absent; its handle then stays empty and UpdateIcon
// skips it.
MicrophoneButtonController::MicrophoneButtonController(UIStateManager& store, std::shared_ptr<IPermissions> permissions)
    : m_Store(store), m_Permissions(std::move(permissions)), m_Button(Owner().Get<Button>()) {
    Widget& widget = GetWidget();
    if (Widget* on = widget.Find("Mic On"))
        m_MicToggleOnImage = *on;
    if (Widget* off = widget.Find("Mic Off"))
        m_MicToggleOffImage = *off;
    if (Widget* level = widget.Find("Mic Level"))
        m_MicLevel = level->Owner().Get<Picture>();
    m_Subscriptions += UIStateManager::roomConnectionStateChanged.Subscribe(
        [this](const RoomConnectionStateData& room) { UpdateIcon(room); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_Button->SetInteractable(state.toolbarsEnabled);
        Owner().SetActive(state.activeDialog != DialogType::LandingScreen);
    });
}

// Draws the current room state at once, since the subscription reports only later changes, and
// asks for the microphone early if it is not yet granted.
void MicrophoneButtonController::OnStart() {
    m_Subscriptions += m_Button->clicked.Subscribe([this] { OnClick(); });
    UpdateIcon(m_Store.roomConnectionStateData());
    if (!HasPermission())
        RequestPermission();
}

// Without a permission service there is nothing to ask, so access counts as granted.
bool MicrophoneButtonController::HasPermission() const {
    return !m_Permissions || m_Permissions->IsGranted(Permission::Microphone);
}

void MicrophoneButtonController::RequestPermission() const {
    if (m_Permissions)
        m_Permissions->Request(Permission::Microphone);
}

// Help mode takes the click first. A click without permission only requests it and toggles
// nothing, so another click is needed after it is granted.
void MicrophoneButtonController::OnClick() {
    if (HelpDialogController::SetHelpID(HelpModeEntryID::Microphone))
        return;
    if (!HasPermission()) {
        RequestPermission();
        return;
    }
    Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, m_Store.roomConnectionStateData().localUser.matchmakerId);
}

void MicrophoneButtonController::UpdateIcon(const RoomConnectionStateData& room) {
    const VoiceStateData& voice = room.localUser.voiceStateData;
    const bool enabled = !voice.isLocallyMuted && !voice.isServerMuted;
    // In the room but not yet, or no longer, in its voice channel: the user's choice shows faded, and no level,
    // since nobody hears them.
    const bool waiting = !room.localUser.matchmakerId.empty() && !room.localUser.tolvaParticipant;
    // Both icons get the same alpha, so the fading holds whichever of them is shown.
    for (const Handle<Widget>& icon : {m_MicToggleOnImage, m_MicToggleOffImage}) {
        if (Visual* visual = icon ? icon->parts.visual.Get() : nullptr)
            visual->SetAlpha(waiting ? k_WaitingAlpha : 1.0f);
    }
    if (m_MicToggleOnImage)
        m_MicToggleOnImage->Owner().SetActive(enabled);
    if (m_MicToggleOffImage)
        m_MicToggleOffImage->Owner().SetActive(!enabled);
    if (m_MicLevel) {
        // A user who is unmuted but still waiting sees the faded microphone without a level; once
        // tolvaParticipant is set, the level appears with the fill at micVolume.
        m_MicLevel->Owner().SetActive(enabled && !waiting);
        if (enabled)
            m_MicLevel->SetFillAmount(voice.micVolume);
    }
    m_Button->SetOn(enabled);
}

} // namespace Quarn
