#pragma once

#include "app/state/records/ProgressData.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class DialogWindow;
class Label;
class ProgressIndicatorControl;
class ShellLayout;

/// The ring that shows a download, a deletion or the project list on its way, with its message. It is shown exactly
/// while a request is pending.
class ProgressIndicatorUIController final : public WidgetPart {
public:
    static ProgressIndicatorUIController& Build(ShellLayout& shell);

    ProgressIndicatorUIController();

private:
    void OnProgress(const ProgressData& progress);

    Handle<ProgressIndicatorControl> m_ProgressIndicatorControl;
    Handle<Label> m_Message;
    Handle<DialogWindow> m_Window;
    ProgressData m_CurrentProgressData;
    Subscription m_State;
};

} // namespace Quarn
