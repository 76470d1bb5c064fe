#pragma once

#include "engine/scene/Routine.h"
#include "engine/widgets/WidgetPart.h"
#include "engine/widgets/builder/Element.h"

#include <functional>
#include <string>
#include <vector>

namespace Quarn {

class Label;
class UserUIButton;

/// A row of collaborators' bubbles; past `maxHorizontalAvatars` users the last place goes to a "+n" bubble. Only the
/// app bar's bar closes the user dialogs whose users it no longer shows: a project row's bar merely shows who is in
/// that project, and is told so at build time.
class CollaborationUIController final : public WidgetPart {
public:
    struct Options {
        /// Builds one bubble, a `UserUIButton`.
        std::function<Ui::Element()> avatarTemplate;
        int maxHorizontalAvatars = 5;
        bool closesUserDialogs = false;
    };

    /// Fills "Avatars" below itself and shows "Group", with its "Group Text", for the overflow.
    explicit CollaborationUIController(Options options);

    /// Shows these users, in order.
    void UpdateUserList(const std::vector<std::string>& matchmakerIds);

    /// The bubbles now shown, in order.
    std::vector<const UserUIButton*> ShownAvatars() const;
    bool IsGroupBubbleShown() const;
    const std::string& GroupBubbleText() const;

private:
    bool MustCloseUserDialog() const;
    void CloseDialogsOfAbsentUsers();
    Routine CloseOnNextFrame();

    Options m_Options;
    Handle<Widget> m_AvatarList;
    Handle<Widget> m_GroupBubble;
    Handle<Label> m_GroupBubbleText;
    std::vector<Handle<UserUIButton>> m_Users;
    std::vector<std::string> m_Ids;
    RoutineHandle m_Close;
};

} // namespace Quarn
