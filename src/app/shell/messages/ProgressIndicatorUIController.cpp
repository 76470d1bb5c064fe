/*
 * Shows the store's progress record as a ring and a message in the bottom right corner. `Build`
 * assembles the named parts, the constructor finds them and subscribes, and `OnProgress` sets
 * window, ring and text together whenever the progress data changes.
 */
#include "app/shell/messages/ProgressIndicatorUIController.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/Label.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/sliders/ProgressIndicatorControl.h"
#include "touch_ui/windows/DialogWindow.h"

#include <fmt/format.h>

namespace Quarn {

ProgressIndicatorUIController& ProgressIndicatorUIController::Build(ShellLayout& shell) {
    using namespace Ui;
    const Theme& theme = GetTheme();
    // The constructor looks up "Ring" and "Message" by these names, so they must be changed in
    // both places. `DialogWindow` is added before the controller, which then finds it instead of
    // adding another.
    Element indicator = Row({ProgressRing("Ring", 28), Body().Named("Message")})
                            .Named("Progress")
                            .Gap(1.5f * theme.grid)
                            .Padding(2 * theme.grid, theme.grid)
                            .MinHeight(theme.touchTarget)
                            .Background(theme.panel)
                            .Radius(theme.panelRadius)
                            .Shadow(theme.panelShadow / 2)
                            .At(Anchor::BottomRight, {-ShellMetrics::k_Margin, ShellMetrics::k_Margin})
                            .With<DialogWindow>()
                            .With<ProgressIndicatorUIController>();
    // `Free` keeps the anchor set on the element itself.
    return shell.AddWindow(ShellLayer::Status, DialogPlace::Free, indicator)
        .Owner()
        .Get<ProgressIndicatorUIController>();
}

ProgressIndicatorUIController::ProgressIndicatorUIController()
    : m_ProgressIndicatorControl(GetWidget().Find("Ring")->Owner().Get<ProgressIndicatorControl>()),
      m_Message(GetWidget().Find("Message")->Owner().Get<Label>()),
      m_Window(Owner().FindOrAdd<DialogWindow>()) {
    // Closed before subscribing, so that the indicator is not seen until a request is pending.
    m_Window->Close(true);
    m_State =
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnProgress(state.progressData); });
}

void ProgressIndicatorUIController::OnProgress(const ProgressData& progress) {
    // The store also reports changes that have nothing to do with progress; those end here. A
    // first record equal to a default `ProgressData` leaves the window closed as constructed.
    if (progress == m_CurrentProgressData)
        return;
    m_CurrentProgressData = progress;
    const bool pending = progress.progressState != ProgressState::NoPendingRequest;
    // At once either way: a request that ends as soon as it starts must not leave a ring fading behind it.
    if (pending)
        m_Window->Open(true);
    else
        m_Window->Close(true);
    switch (progress.progressState) {
    case ProgressState::PendingDeterminate:
        // Looping must end before a measured value is set. With 3 of 12 the ring stands at 0.25
        // and the text ends in "3/12"; the casts keep the division from being cut to 0. With a
        // total of 0 the ring is full and the message stands without a count.
        m_ProgressIndicatorControl->StopLooping();
        // Nothing to count is as good as done.
        m_ProgressIndicatorControl->SetProgress(progress.totalCount == 0
                                                    ? 1.0f
                                                    : static_cast<float>(progress.currentProgress) /
                                                          static_cast<float>(progress.totalCount));
        m_Message->SetText(progress.totalCount > 0 ? fmt::format("{} {}/{}", progress.message, progress.currentProgress,
                                                                 progress.totalCount)
                                                   : progress.message);
        break;
    case ProgressState::PendingIndeterminate:
        m_ProgressIndicatorControl->StartLooping();
        m_Message->SetText(progress.message);
        break;
    case ProgressState::NoPendingRequest:
        m_ProgressIndicatorControl->StopLooping();
        break;
    }
    // An empty label is taken out of the row, leaving the ring by itself.
    m_Message->Owner().SetActive(!m_Message->Text().empty());
}

} // namespace Quarn
