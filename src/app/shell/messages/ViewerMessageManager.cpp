/*
 * Shows messages in two windows, one for warnings and one for everything else, each with its own
 * closing timer. `SetStatusMessage` picks the window, sets its text, opens it and then restarts or
 * stops its timer. Because the timers are separate, a warning never cuts a status message short.
 */
#include "app/shell/messages/ViewerMessageManager.h"

#include "app/shell/layout/ShellLayout.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/builder/Elements.h"
#include "touch_ui/windows/DialogWindow.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_MessageWidth = 360;

Element MessageWindow(std::string name, std::string icon, Color iconColor) {
    const Theme& theme = GetTheme();
    return Row({Icon(std::move(icon)).Tint(iconColor), Paragraph().Named("Message").Grow()})
        .Named(std::move(name))
        .Width(k_MessageWidth)
        .MinHeight(theme.touchTarget)
        .Padding(2 * theme.grid, theme.grid)
        .Gap(1.5f * theme.grid)
        .Background(theme.panel)
        .Radius(theme.panelRadius)
        .Shadow(theme.panelShadow / 2)
        .With<DialogWindow>();
}

} // namespace

ViewerMessageManager& ViewerMessageManager::Build(ShellLayout& shell) {
    const Theme& theme = GetTheme();
    // A closed window keeps its place, unseen: the warning stands above the status, which keeps the bottom centre.
    Widget& messages =
        Column({MessageWindow("Warning", "warning", theme.warning), MessageWindow("Status", "info", theme.accentText)})
            .Named("Messages")
            .Gap(theme.grid)
            .At(Anchor::Bottom, {0, ShellMetrics::k_Margin})
            .Build(shell.GetLayer(ShellLayer::Status));
    // The constructor takes the status first, the reverse of the order in the column.
    return messages.Owner().Add<ViewerMessageManager>(*messages.Find("Status"), *messages.Find("Warning"));
}

// Each window must contain a "Message" with a `Label`, as `MessageWindow` provides. Both start
// closed, without a fade.
ViewerMessageManager::ViewerMessageManager(Widget& statusWindow, Widget& warningWindow, double closeDelay)
    : m_CloseDelay(closeDelay) {
    m_Status.window = statusWindow.Owner().FindOrAdd<DialogWindow>();
    m_Status.text = statusWindow.Find("Message")->Owner().Get<Label>();
    m_Warning.window = warningWindow.Owner().FindOrAdd<DialogWindow>();
    m_Warning.text = warningWindow.Find("Message")->Owner().Get<Label>();
    for (Window* window : {&m_Status, &m_Warning})
        window->window->Close(true);
}

void ViewerMessageManager::SetStatusMessage(const std::string& text, StatusMessageType type) {
    if (type == StatusMessageType::Warning) {
        Open(m_Warning, text);
        // A new warning starts the wait afresh: with a delay of 3 seconds, warnings at 0 and 2
        // seconds close the window at 5.
        RestartRoutine(m_Warning.close, CloseLater(m_Warning.window));
        return;
    }
    // Instruction mode drops only Info messages, which would otherwise replace the instruction and
    // then close its window. Warnings have already been dealt with above.
    if (type == StatusMessageType::Info && m_InstructionMode)
        return;
    Open(m_Status, text);
    // Without this, an Info at 0 seconds would still close an Instruction shown at 1 second when
    // its own wait ends at 3.
    m_Status.close.Stop();
    if (type == StatusMessageType::Info)
        RestartRoutine(m_Status.close, CloseLater(m_Status.window));
}

// Stops the timers as well, so that no old wait closes a message shown afterwards. The texts are
// kept, so `StatusText` still returns the last one.
void ViewerMessageManager::ClearAllMessage() {
    for (Window* window : {&m_Status, &m_Warning}) {
        window->close.Stop();
        if (DialogWindow* dialog = window->window.Get())
            dialog->Close();
    }
}

const std::string& ViewerMessageManager::StatusText() const {
    return m_Status.text->Text();
}

bool ViewerMessageManager::IsStatusOpen() const {
    return m_Status.window && m_Status.window->open();
}

bool ViewerMessageManager::IsWarningOpen() const {
    return m_Warning.window && m_Warning.window->open();
}

void ViewerMessageManager::Open(Window& window, const std::string& text) {
    if (Label* label = window.text.Get())
        label->SetText(text);
    if (DialogWindow* dialog = window.window.Get())
        dialog->Open();
}

// The handle is taken by value because the routine outlives the call that starts it. The window
// may be gone after the wait, hence the check.
Routine ViewerMessageManager::CloseLater(Handle<DialogWindow> window) {
    co_await Seconds{m_CloseDelay};
    if (DialogWindow* dialog = window.Get())
        dialog->Close();
}

} // namespace Quarn
