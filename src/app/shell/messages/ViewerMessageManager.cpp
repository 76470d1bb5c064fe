#include "app/shell/messages/ViewerMessageManager.h"

#include "app/shell/layout/ShellLayout.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/builder/Elements.h"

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
        .Hidden();
}

} // namespace

ViewerMessageManager& ViewerMessageManager::Build(ShellLayout& shell) {
    const Theme& theme = GetTheme();
    Widget& messages =
        Row({MessageWindow("Status", "info", theme.accentText), MessageWindow("Warning", "warning", theme.warning)})
            .Named("Messages")
            .Gap(theme.grid)
            .At(Anchor::Bottom, {0, ShellMetrics::k_Margin})
            .Build(shell.GetLayer(ShellLayer::Status));
    return messages.Owner().Add<ViewerMessageManager>(*messages.Find("Status"), *messages.Find("Warning"));
}

ViewerMessageManager::ViewerMessageManager(Widget& statusWindow, Widget& warningWindow, double closeDelay)
    : m_CloseDelay(closeDelay) {
    m_Status.window = statusWindow;
    m_Status.text = statusWindow.Find("Message")->Owner().Get<Label>();
    m_Warning.window = warningWindow;
    m_Warning.text = warningWindow.Find("Message")->Owner().Get<Label>();
    ClearAllMessage();
}

void ViewerMessageManager::SetStatusMessage(const std::string& text, StatusMessageType type) {
    if (type == StatusMessageType::Warning) {
        Open(m_Warning, text);
        RestartRoutine(m_Warning.close, CloseLater(m_Warning.window));
        return;
    }
    if (type == StatusMessageType::Info && m_InstructionMode)
        return;
    Open(m_Status, text);
    m_Status.close.Stop();
    if (type == StatusMessageType::Info)
        RestartRoutine(m_Status.close, CloseLater(m_Status.window));
}

void ViewerMessageManager::ClearAllMessage() {
    for (Window* window : {&m_Status, &m_Warning}) {
        window->close.Stop();
        if (Widget* widget = window->window.Get())
            widget->Owner().SetActive(false);
    }
}

const std::string& ViewerMessageManager::StatusText() const {
    return m_Status.text->Text();
}

bool ViewerMessageManager::IsStatusOpen() const {
    return m_Status.window && m_Status.window->Owner().IsActiveSelf();
}

bool ViewerMessageManager::IsWarningOpen() const {
    return m_Warning.window && m_Warning.window->Owner().IsActiveSelf();
}

void ViewerMessageManager::Open(Window& window, const std::string& text) {
    if (Label* label = window.text.Get())
        label->SetText(text);
    if (Widget* widget = window.window.Get())
        widget->Owner().SetActive(true);
}

Routine ViewerMessageManager::CloseLater(Handle<Widget> window) {
    co_await Seconds{m_CloseDelay};
    if (Widget* widget = window.Get())
        widget->Owner().SetActive(false);
}

} // namespace Quarn
