#pragma once

#include "app/state/records/DisplayData.h"
#include "app/state/records/ProjectListData.h"
#include "app/state/records/ProjectRoom.h"
#include "core/Text.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class Button;
class CollaborationUIController;
class ITimeSource;
class Label;
class Picture;
class Texture;

/// The widths of the list's columns, which the header and every row share.
struct ProjectListColumns {
    float name = 0;
    float server = 0;
    float organization = 0;
    float lastUpdated = 0;
    float collaborators = 0;
    bool showServer = true;
    bool showOrganization = true;

    bool operator==(const ProjectListColumns&) const = default;
};

/// One row of the landing screen's list. It neither dispatches nor takes clicks on its avatars: the screen decides.
class ProjectListItem final : public WidgetPart {
public:
    static constexpr const char* k_OrganizationFallback = "-";

    /// Builds a row as the last child of `parent`.
    static ProjectListItem& Build(Widget& parent, std::shared_ptr<ITimeSource> clock);

    explicit ProjectListItem(std::shared_ptr<ITimeSource> clock);

    /// Fills the row from a room. The kind of server and the picture start afresh, so a reused row shows nothing of
    /// the project that it held before.
    void SetRoom(const ProjectRoom& room, std::shared_ptr<Texture> thumbnail);
    const ProjectRoom& room() const { return m_Room; }
    const RuntimeProjectPtr& project() const { return m_Room.project; }
    ProjectServerType projectServerType() const { return m_ProjectServerType; }
    const std::shared_ptr<Texture>& projectThumbnail() const { return m_Thumbnail; }
    /// None keeps the current picture.
    void SetThumbnail(std::shared_ptr<Texture> thumbnail);

    void SetHighlighted(bool highlighted);
    /// Marks every occurrence of the search in the name; an empty search shows the plain name.
    void SetHighlightString(const std::string& search);
    void SetColumns(const ProjectListColumns& columns);
    void SetScreenSize(ScreenSizeQualifier qualifier);

    const std::string& TitleText() const;
    std::vector<TextRange> TitleMarks() const { return m_Marks; }
    const std::string& DateText() const;
    const std::string& OrganizationText() const;
    std::vector<std::string> ShownAvatars() const;

    Event<RuntimeProjectPtr> projectItemClicked;
    Event<RuntimeProjectPtr> optionButtonClicked;

private:
    void ShowAvatars();

    std::shared_ptr<ITimeSource> m_Clock;
    ProjectRoom m_Room;
    ProjectServerType m_ProjectServerType = ProjectServerType::None;
    ScreenSizeQualifier m_ScreenSizeQualifier = ScreenSizeQualifier::Large;
    std::vector<std::string> m_UserList;
    std::shared_ptr<Texture> m_Thumbnail;
    std::vector<TextRange> m_Marks;

    Handle<Label> m_Title;
    Handle<Label> m_Server;
    Handle<Label> m_Organization;
    Handle<Label> m_Date;
    Handle<Picture> m_Picture;
    Handle<Picture> m_Connection;
    Handle<CollaborationUIController> m_CollaboratorsList;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
