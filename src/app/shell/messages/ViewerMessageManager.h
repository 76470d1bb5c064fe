#pragma once

#include "app/state/interfaces/ShellInterfaces.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class DialogWindow;
class Label;
class ShellLayout;

/// The status and warning windows at the bottom of the screen, which fade in and out. Info messages and warnings close
/// by themselves a little after the last one; Debug and Instruction messages stay until the next message or a clear.
class ViewerMessageManager final : public Component, public IViewerMessageManager {
public:
    static constexpr double k_DefaultCloseDelay = 3.0;

    /// Builds both windows in the shell's status layer.
    static ViewerMessageManager& Build(ShellLayout& shell);

    ViewerMessageManager(Widget& statusWindow, Widget& warningWindow, double closeDelay = k_DefaultCloseDelay);

    void SetStatusMessage(const std::string& text, StatusMessageType type) override;
    void ClearAllMessage() override;
    void SetInstructionMode(bool isOn) override { m_InstructionMode = isOn; }

    const std::string& StatusText() const;
    bool IsStatusOpen() const;
    bool IsWarningOpen() const;

private:
    struct Window {
        Handle<DialogWindow> window;
        Handle<Label> text;
        RoutineHandle close;
    };

    void Open(Window& window, const std::string& text);
    Routine CloseLater(Handle<DialogWindow> window);

    Window m_Status;
    Window m_Warning;
    double m_CloseDelay;
    bool m_InstructionMode = false;
};

} // namespace Quarn
