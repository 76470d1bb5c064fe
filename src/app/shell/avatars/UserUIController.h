#pragma once

#include "app/state/records/ProjectRoom.h"
#include "core/Color.h"
#include "engine/widgets/WidgetPart.h"

#include <span>
#include <string>
#include <vector>

namespace Quarn {

class Label;
class Visual;
struct NetworkUserData;
struct UIStateData;

/// The view of one collaborator: initials on a bubble tinted with the user's palette colour. Project rows, the app
/// bar, comments and the collaboration dialogs all draw a user through it. It finds its "Bubble" and "Initials" below
/// itself; more tinted parts can be added with `AddColoredImage`.
class UserUIController : public WidgetPart {
public:
    static constexpr Color initialsTextColorAvatarSelected = Color::FromBytes(59, 59, 59, 255);
    static constexpr Color initialsTextColorRegular = k_White;
    static constexpr Color bubbleColorSelected = k_White;
    static constexpr Color bubbleColorRegular = Color::FromBytes(61, 61, 61, 255);

    UserUIController();
    ~UserUIController() override = default;

    /// Shows the user of the session with this matchmaker id. An identity that arrives or changes after the id was
    /// first shown is drawn then; forcing draws it again whatever it is.
    void UpdateUser(const std::string& matchmakerId, bool force = false);

    const std::string& MatchmakerId() const { return m_MatchmakerId; }
    Color UserColor() const { return m_UserColor; }
    const std::string& InitialsText() const;

    /// A user's bubble colour: the palette's (`UIStateData::PaletteColor`), except the regular bubble for -1, the
    /// index of a user outside any room.
    static Color ColorFor(int colorIndex, const UIStateData& ui);

    void AddColoredImage(Visual& image) { m_UserColoredImages.push_back(image); }

protected:
    virtual void UpdateUI();
    virtual void UpdateUser(const UserIdentity& identity);

    bool IsFollowing() const;
    bool IsMuted() const;
    bool IsLocallyMuted() const;
    /// The room's user with this view's id, the local user included, if any is in the room.
    const NetworkUserData* RoomUser() const;

    /// Shows nobody: no initials, the regular colour.
    void ClearUser();
    void TintColoredImages(Color color);
    void SetInitialsColor(Color color);

    std::vector<Handle<Visual>> m_UserColoredImages;
    Handle<Label> m_Initials;
    std::string m_MatchmakerId;
    /// The identity drawn last; the empty one until the session knows the user.
    UserIdentity m_Identity;
    Color m_UserColor = bubbleColorRegular;
};

} // namespace Quarn
