/*
 * Shows the given users in a fixed number of bubbles, counts the rest in a group bubble, and
 * closes user dialogs that no longer fit the list. `UpdateUserList` drives it all: it stores the
 * ids first, then sets the bubbles, and last checks the open dialog against those ids.
 */
#include "app/shell/avatars/CollaborationUIController.h"

#include "app/shell/avatars/UserUIButton.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/Label.h"

#include <algorithm>

namespace Quarn {

// Each named part may be absent: its handle then stays empty and later code skips it.
CollaborationUIController::CollaborationUIController(Options options) : m_Options(std::move(options)) {
    Widget& widget = GetWidget();
    m_AvatarList = widget.Find("Avatars");
    m_GroupBubble = widget.Find("Group");
    if (Widget* text = widget.Find("Group Text"))
        m_GroupBubbleText = text->Owner().Get<Label>();
    if (m_GroupBubble)
        m_GroupBubble->Owner().SetActive(false);
}

void CollaborationUIController::UpdateUserList(const std::vector<std::string>& ids) {
    // At least 1, because `most - 1` below is unsigned and would wrap round at zero.
    const auto most = static_cast<std::size_t>(std::max(1, m_Options.maxHorizontalAvatars));
    // The bubbles are made on the first call that has a list and a template, then reused. They
    // start hidden until a user is assigned.
    while (m_Users.size() < most && m_AvatarList && m_Options.avatarTemplate) {
        Widget& bubble = m_Options.avatarTemplate().Build(*m_AvatarList);
        bubble.Owner().SetActive(false);
        m_Users.push_back(bubble.Owner().Get<UserUIButton>());
    }

    const bool overflow = ids.size() > most;
    m_Ids = ids;
    for (std::size_t a = 0; a < m_Users.size(); ++a) {
        UserUIButton* bubble = m_Users[a].Get();
        if (!bubble)
            continue;
        // On overflow the last place goes to the group bubble. With room for 4 and 6 ids, three
        // bubbles show and the group reads "+3", from 6 - 4 + 1. With exactly 4 ids all four show
        // and there is no group bubble.
        const bool hidden = a >= ids.size() || (overflow && a >= most - 1);
        if (hidden) {
            bubble->Owner().SetActive(false);
            continue;
        }
        bubble->UpdateUser(ids[a]);
        bubble->Owner().SetActive(true);
    }

    if (m_GroupBubble) {
        m_GroupBubble->Owner().SetActive(overflow);
        if (overflow && m_GroupBubbleText)
            m_GroupBubbleText->SetText("+" + std::to_string(ids.size() - most + 1));
    }
    if (m_Options.closesUserDialogs)
        CloseDialogsOfAbsentUsers();
}

// The info dialog must close when its user has left; one merely hidden behind the group bubble is
// still in `m_Ids` and counts as present. The user list must close when everyone fits, as the
// group bubble is then hidden.
bool CollaborationUIController::MustCloseUserDialog() const {
    const UIStateData& state = UIStateManager::current().stateData();
    if (state.activeDialog == DialogType::CollaborationUserInfo)
        return std::ranges::find(m_Ids, state.SelectedUserData.matchmakerId) == m_Ids.end();
    const auto most = static_cast<std::size_t>(std::max(1, m_Options.maxHorizontalAvatars));
    return state.activeDialog == DialogType::CollaborationUserList && m_Ids.size() <= most;
}

void CollaborationUIController::CloseDialogsOfAbsentUsers() {
    if (!MustCloseUserDialog())
        return;
    // The bar is redrawn from the store's own events, often within an action: then the close waits for the next
    // frame and looks again.
    if (Dispatcher::IsBusy()) {
        // Several redraws within one action share a single waiting routine.
        if (!m_Close.IsRunning())
            m_Close = StartRoutine(CloseOnNextFrame());
        return;
    }
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
}

Routine CollaborationUIController::CloseOnNextFrame() {
    co_await NextFrame{};
    // Checked again because the dialog or the ids may have changed during the wait.
    if (MustCloseUserDialog())
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
}

std::vector<const UserUIButton*> CollaborationUIController::ShownAvatars() const {
    std::vector<const UserUIButton*> shown;
    for (const Handle<UserUIButton>& bubble : m_Users) {
        if (bubble && bubble->Owner().IsActiveSelf())
            shown.push_back(bubble.Get());
    }
    return shown;
}

bool CollaborationUIController::IsGroupBubbleShown() const {
    return m_GroupBubble && m_GroupBubble->Owner().IsActiveSelf();
}

const std::string& CollaborationUIController::GroupBubbleText() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string none;
    return m_GroupBubbleText ? m_GroupBubbleText->Text() : none;
}

} // namespace Quarn
