/*
 * Keeps the user list dialog in step with the room. Room changes store the users' matchmaker ids,
 * and UpdateList then maps these ids by position onto a pool of rows that grows but is never
 * shrunk. Clicking a row passes its user and screen position to the store and opens the details
 * dialog.
 */
#include "collaboration/ui/CollaborationUserListController.h"

#include "app/shell/avatars/UserUIController.h"
#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "collaboration/ui/CollaboratorView.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/windows/IDialog.h"

#include <fmt/format.h>

namespace Quarn {

CollaborationUserListController::CollaborationUserListController(UIStateManager& store, RowTemplate rowTemplate)
    : m_Store(store), m_ListItemTemplate(std::move(rowTemplate)) {
    Widget& dialog = GetWidget();
    if (Widget* list = dialog.Find("User List/Content"))
        m_List = *list;
    if (Widget* title = dialog.Find("Total"))
        m_DialogTitleText = title->Owner().Find<Label>();
    // The ids are stored even while the dialog is closed, so that opening it can fill the rows
    // without waiting for another room change.
    m_Subscriptions +=
        UIStateManager::roomConnectionStateChanged.Subscribe([this](const RoomConnectionStateData& room) {
            m_MatchmakerIds.clear();
            for (const NetworkUserData& user : room.users)
                m_MatchmakerIds.push_back(user.matchmakerId);
            if (IsOpen())
                UpdateList();
        });
    // The list is also refreshed while the details dialog is active.
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        if (state.activeDialog == DialogType::CollaborationUserList ||
            state.activeDialog == DialogType::CollaborationUserInfo)
            UpdateList();
    });
}

// Asks the dialog window when there is one, and otherwise goes by whether the owner object is
// active.
bool CollaborationUserListController::IsOpen() const {
    const IDialog* window = Owner().Find<IDialog>();
    return window ? window->open() : Owner().IsActive();
}

void CollaborationUserListController::UpdateList() {
    if (m_DialogTitleText)
        m_DialogTitleText->SetText(fmt::format("{} Total Users", m_MatchmakerIds.size()));
    if (!m_List)
        return;
    // Rows are added only when there are too few. Going from five users to three hides rows 3 and
    // 4, and a later fourth user takes row 3 again.
    while (m_Users.size() < m_MatchmakerIds.size()) {
        Widget& row = m_ListItemTemplate(*m_List);
        const size_t index = m_Users.size();
        // The handler captures the index and not the row, because adding rows can reallocate
        // m_Users and invalidate references into it.
        if (Button* button = row.Owner().Find<Button>())
            m_Subscriptions += button->clicked.Subscribe([this, index] { OnRowClicked(index); });
        m_Users.push_back({row, {}});
    }
    for (size_t i = 0; i < m_Users.size(); ++i) {
        Widget* row = m_Users[i].widget.Get();
        if (!row)
            continue;
        const bool shown = i < m_MatchmakerIds.size();
        row->Owner().SetActive(shown);
        if (shown)
            ShowUser(m_Users[i], m_MatchmakerIds[i]);
    }
}

// The caller must have checked that the row's widget still exists. Labels and colour are rewritten
// only when the identity differs from the one last shown, while the muted icon is updated on each
// call.
void CollaborationUserListController::ShowUser(Row& row, const std::string& matchmakerId) {
    Widget& widget = *row.widget;
    row.matchmakerId = matchmakerId;
    const UserIdentity identity = m_Store.GetUserIdentityFromSession(matchmakerId);
    if (identity != row.identity && identity != UserIdentity{}) {
        row.identity = identity;
        if (Widget* bubble = widget.Find("Bubble"))
            if (Picture* picture = bubble->Owner().Find<Picture>())
                picture->SetColor(UserUIController::ColorFor(identity.colorIndex, m_Store.stateData()));
        if (!identity.fullName.empty()) {
            if (Widget* initials = widget.Find("Bubble/Initials"))
                initials->Owner().Get<Label>().SetText(UIUtils::CreateInitialsFor(identity.fullName));
        }
        if (Widget* name = widget.Find("Full Name"))
            name->Owner().Get<Label>().SetText(identity.fullName);
    }
    if (Widget* muted = widget.Find("Muted"))
        muted->Owner().SetActive(CollaboratorView::IsMuted(m_Store.roomConnectionStateData(), matchmakerId));
}

void CollaborationUserListController::OnRowClicked(size_t index) {
    if (index >= m_Users.size() || !m_Users[index].widget)
        return;
    const Widget& row = *m_Users[index].widget;
    // The user and position are dispatched before the dialog is opened, so the details are already
    // in the store when it appears.
    Dispatcher::Dispatch(ActionTypes::SetUserInfo,
                         UserInfoDialogData{m_Users[index].matchmakerId, Vec3(row.ScreenPosition(), 0)});
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::CollaborationUserInfo);
}

} // namespace Quarn
