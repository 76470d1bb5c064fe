#pragma once

#include "app/shell/help/HelpDialogData.h"
#include "app/state/LastSeen.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace Quarn {

class ShellLayout;
struct UIStateData;

/// Runs help mode, in which a dialog or a button shows its explanation instead of opening or acting.
class HelpDialogController final : public Component {
public:
    /// Builds the help-mode banner in the shell's help layer, and the controller with the shipped texts.
    static HelpDialogController& Build(ShellLayout& shell);

    /// A button calls this first, and does nothing more if the answer is true: help was shown in its place.
    static bool SetHelpID(HelpModeEntryID entry);

    /// @param helpScreenBackground is shown for as long as help mode is on
    HelpDialogController(HelpDialogData data, SceneObject& helpScreenBackground);

    /// `None` shows nothing.
    void Display(DialogType dialog) const;
    void Display(HelpModeEntryID entry) const;

private:
    void OnStateChanged(const UIStateData& state);
    void Show(const HelpDialogEntry& entry, std::function<void()> close) const;

    HelpDialogData m_Data;
    Handle<SceneObject> m_HelpScreenBackground;
    LastSeen<DialogMode> m_DialogMode;
    LastSeen<DialogType> m_ActiveDialog{DialogType::None};
    LastSeen<DialogType> m_SubDialog{DialogType::None};
    LastSeen<HelpModeEntryID> m_HelpModeId{HelpModeEntryID::None};
    Subscription m_State;
};

} // namespace Quarn
