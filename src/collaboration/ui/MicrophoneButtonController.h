#pragma once

#include "app/state/records/RoomConnectionStateData.h"
#include "app/state/records/UIStateData.h"
#include "engine/widgets/WidgetPart.h"

#include <memory>

namespace Quarn {

class Button;
class IPermissions;
class Picture;
class UIStateManager;

/// The app bar's microphone: it shows whether the others hear the local user, and how loud they speak, and a click
/// mutes or unmutes them for the room. Without leave to record, a click asks for it instead.
class MicrophoneButtonController final : public WidgetPart {
public:
    /// Finds "Mic On", "Mic Off" and "Mic Level" under its button. Without a permission service recording is allowed.
    MicrophoneButtonController(UIStateManager& store, std::shared_ptr<IPermissions> permissions);

private:
    void OnStart() override;
    void OnClick();
    void UpdateIcon(const RoomConnectionStateData& room);
    bool HasPermission() const;
    void RequestPermission() const;

    UIStateManager& m_Store;
    std::shared_ptr<IPermissions> m_Permissions;
    Handle<Button> m_Button;
    Handle<Widget> m_MicToggleOnImage;
    Handle<Widget> m_MicToggleOffImage;
    Handle<Picture> m_MicLevel;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
