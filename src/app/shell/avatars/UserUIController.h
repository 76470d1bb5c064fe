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

    /// Shows the user of the session with this matchmaker id. The same id again only redraws, unless forced.
    void UpdateUser(const std::string& matchmakerId, bool force = false);

    const std::string& MatchmakerId() const { return m_MatchmakerId; }
    Color UserColor() const { return m_UserColor; }
    const std::string& InitialsText() const;

    /// The colour of a palette entry: -1 is the regular bubble, and an index the palette lacks is gray.
    static Color ColorFor(int colorIndex, std::span<const Color> palette);

    void AddColoredImage(Visual& image) { m_UserColoredImages.push_back(image); }

protected:
    virtual void UpdateUI();
    virtual void UpdateUser(const UserIdentity& identity);

    bool IsFollowing() const;
    bool IsMuted() const;
    bool IsLocallyMuted() const;
    /// The room's user with this view's id, if any is in the room.
    const NetworkUserData* RoomUser() const;

    /// Shows nobody: no initials, the regular colour.
    void ClearUser();
    void TintColoredImages(Color color);
    void SetInitialsColor(Color color);

    std::vector<Handle<Visual>> m_UserColoredImages;
    Handle<Label> m_Initials;
    std::string m_MatchmakerId;
    Color m_UserColor = bubbleColorRegular;
};

} // namespace Quarn
