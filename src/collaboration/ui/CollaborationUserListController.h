#pragma once

#include "app/state/records/ProjectRoom.h"
#include "app/state/records/RoomConnectionStateData.h"
#include "engine/widgets/WidgetPart.h"

#include <functional>
#include <string>
#include <vector>

namespace Quarn {

class Label;
class UIStateManager;

/// The dialog that lists everybody in the room. A row opens that user's details.
class CollaborationUserListController final : public WidgetPart {
public:
    /// Builds a row under the list; it holds "Initials", "Bubble", "Full Name" and "Muted".
    using RowTemplate = std::function<Widget&(Widget& list)>;

    /// Finds "Total" (the count) and "User List" under the dialog.
    CollaborationUserListController(UIStateManager& store, RowTemplate rowTemplate);

private:
    struct Row {
        Handle<Widget> widget;
        std::string matchmakerId;
        /// What the row shows of the user: an identity that arrives late, or changes, is shown again.
        UserIdentity identity;
    };

    void UpdateList();
    void ShowUser(Row& row, const std::string& matchmakerId);
    void OnRowClicked(size_t index);
    bool IsOpen() const;

    UIStateManager& m_Store;
    RowTemplate m_ListItemTemplate;
    Handle<Widget> m_List;
    Handle<Label> m_DialogTitleText;
    std::vector<Row> m_Users;
    std::vector<std::string> m_MatchmakerIds;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
