/*
 * Answers dialogs and buttons with an explanatory modal popup while the state's dialog mode is
 * Help. A button enters through SetHelpID, which only dispatches its id; the popup comes from the
 * resulting state change, when OnStateChanged compares the state with what it last saw and calls a
 * Display overload. Closing the popup dispatches None for what was explained, which makes the next
 * request for it a change again.
 */
#include "app/shell/help/HelpDialogController.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/builder/Elements.h"
#include "platform/Log.h"
#include "touch_ui/popups/PopUpManager.h"

namespace Quarn {
namespace {

Handle<HelpDialogController> s_Instance;

} // namespace

HelpDialogController& HelpDialogController::Build(ShellLayout& shell) {
    using namespace Ui;
    const Theme& theme = GetTheme();
    Widget& background =
        Area("Help Background",
             {Row({Icon("help").Tint(theme.accentText), Body("Help mode: tap a button to learn what it does")})
                  .Gap(theme.grid)
                  .Padding(2 * theme.grid, theme.grid)
                  .Background(theme.panel)
                  .Round()
                  .Border(theme.accent, 1)
                  .PassThrough()
                  .At(Anchor::Bottom, {0, ShellMetrics::k_Clearance})})
            .Fill()
            .Build(shell.GetLayer(ShellLayer::Help));
    return shell.Owner().Add<HelpDialogController>(HelpDialogData::Shipped(), background.Owner());
}

// True means that help mode took the press, even for an entry that has no text: the lookup happens
// in Display, which then only logs an error.
bool HelpDialogController::SetHelpID(HelpModeEntryID entry) {
    if (UIStateManager::current().stateData().dialogMode != DialogMode::Help)
        return false;
    Dispatcher::Dispatch(ActionTypes::SetHelpModeID, entry);
    return true;
}

HelpDialogController::HelpDialogController(HelpDialogData data, SceneObject& helpScreenBackground)
    : m_Data(std::move(data)), m_HelpScreenBackground(helpScreenBackground) {
    s_Instance = *this;
    // Hidden before the subscription, so the banner stays off until a state reports help mode.
    m_HelpScreenBackground->SetActive(false);
    m_State = UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
}

void HelpDialogController::Display(DialogType dialog) const {
    if (dialog == DialogType::None)
        return;
    for (const HelpDialogEntry& entry : m_Data.entries) {
        // Entries that name a button are left to the other overload, even if they name this dialog
        // too. The first match wins.
        if (entry.dialogTypeId == dialog && entry.helpModeEntryId == HelpModeEntryID::None) {
            Show(entry, [] {
                // Both are closed because this overload serves the main dialog and the sub dialog
                // alike and can't tell which one it was given.
                Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
                Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
            });
            return;
        }
    }
    Log::Error("Could not find help dialog data corresponding to id [{}]", static_cast<int>(dialog));
}

void HelpDialogController::Display(HelpModeEntryID id) const {
    if (id == HelpModeEntryID::None)
        return;
    for (const HelpDialogEntry& entry : m_Data.entries) {
        if (entry.helpModeEntryId == id) {
            // Without this reset, a second tap on the same button would leave the id as it was,
            // and OnStateChanged would see nothing to explain.
            Show(entry, [] { Dispatcher::Dispatch(ActionTypes::SetHelpModeID, HelpModeEntryID::None); });
            return;
        }
    }
    Log::Error("Could not find help dialog data corresponding to id [{}]", static_cast<int>(id));
}

void HelpDialogController::Show(const HelpDialogEntry& entry, std::function<void()> close) const {
    PopUpManager& popUps = UIStateManager::current().popUpManager();
    ModalPopupData data = popUps.GetModalPopUpData();
    data.title = entry.title;
    data.text = entry.content;
    data.positiveCallback = std::move(close);
    popUps.DisplayModalPopUp(std::move(data));
}

void HelpDialogController::OnStateChanged(const UIStateData& state) {
    if (m_DialogMode.Update(state.dialogMode)) {
        if (SceneObject* background = m_HelpScreenBackground.Get())
            background->SetActive(state.dialogMode == DialogMode::Help);
    }
    // Remembered in either mode, so that entering help mode explains nothing by itself.
    const bool dialogChanged = m_ActiveDialog.Update(state.activeDialog);
    const bool subDialogChanged = m_SubDialog.Update(state.activeSubDialog);
    const bool entryChanged = m_HelpModeId.Update(state.helpModeEntryId);
    if (state.dialogMode != DialogMode::Help)
        return;
    // The three checks are independent, so one state can lead to several Display calls. The None
    // values dispatched on closing also arrive here as changes and are dropped by Display.
    if (dialogChanged)
        Display(state.activeDialog);
    if (subDialogChanged)
        Display(state.activeSubDialog);
    if (entryChanged)
        Display(state.helpModeEntryId);
}

} // namespace Quarn
