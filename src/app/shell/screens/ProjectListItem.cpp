/*
 * Builds one row of the project table and fills it from a ProjectRoom. Build lays out the cells,
 * the constructor finds their parts by name, and SetRoom then writes every cell, so that a row can
 * be given another room later. Search marks, column widths and screen size are applied by separate
 * calls that leave the room alone. Clicks change nothing here: they are raised as events that
 * carry the room's project.
 */
#include "app/shell/screens/ProjectListItem.h"

#include "app/shell/avatars/AvatarLayout.h"
#include "app/shell/utilities/UIUtils.h"
#include "core/Text.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/UIConfig.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_RowHeight = 56;
constexpr float k_ThumbnailSide = 40;
constexpr float k_AvatarSide = 28;

// The content grows to fill the cell, so the width that SetColumns gives to the named cell decides
// how much room the text gets.
Element Cell(std::string name, Element content) {
    return Row({std::move(content).Grow()}).Named(std::move(name)).Padding(GetTheme().grid, 0);
}

} // namespace

// The cell names are used again by the constructor and by SetColumns, so they must stay the same
// in all three places.
ProjectListItem& ProjectListItem::Build(Widget& parent, std::shared_ptr<ITimeSource> clock) {
    const Theme& theme = GetTheme();
    Element thumbnail = Photo("Thumbnail", Sprite::Icon("apartment"))
                            .Size(k_ThumbnailSide)
                            .Radius(theme.controlRadius)
                            .Tint(theme.textMuted)
                            .PassThrough();
    // The avatars of a row only show who is there: the row is what takes the click.
    Element avatars =
        AvatarBar(k_AvatarSide, AvatarInput::ShowOnly, {.maxHorizontalAvatars = 5}).Named("Collaborators List");
    Element row =
        ListRow("Project Row", {Row({std::move(thumbnail), Body().Named("Title").Grow()})
                                    .Named("Name")
                                    .Gap(1.5f * theme.grid)
                                    .Padding(theme.grid, 0),
                                Cell("Server", Caption().Named("Server Text").Tint(theme.textMuted)),
                                Cell("Organization", Caption().Named("Organization Text").Tint(theme.textMuted)),
                                Cell("Last Updated", Caption().Named("Date Text").Tint(theme.textMuted)),
                                Row({std::move(avatars), Spacer(),
                                     Icon("cloud_done").Named("Connection").Size(20).Tint(theme.textMuted),
                                     IconButton("Options", "more_vert")})
                                    .Named("Collaborators")
                                    .Padding(theme.grid, 0)})
            .Height(k_RowHeight)
            .Gap(0)
            .Background(UIConfig::projectItemBaseColor)
            .Radius(theme.controlRadius)
            .With<ProjectListItem>(std::move(clock));
    return row.Build(parent).Owner().Get<ProjectListItem>();
}

// Needs the children to exist, as it looks them up and dereferences them without a check. The
// clock is kept for SetRoom, which words the date relative to now.
ProjectListItem::ProjectListItem(std::shared_ptr<ITimeSource> clock) : m_Clock(std::move(clock)) {
    Widget& widget = GetWidget();
    m_Title = widget.Find("Name/Title")->Owner().Get<Label>();
    m_Server = widget.Find("Server/Server Text")->Owner().Get<Label>();
    m_Organization = widget.Find("Organization/Organization Text")->Owner().Get<Label>();
    m_Date = widget.Find("Last Updated/Date Text")->Owner().Get<Label>();
    m_Picture = widget.Find("Name/Thumbnail")->Owner().Get<Picture>();
    m_Connection = widget.Find("Collaborators/Connection")->Owner().Get<Picture>();
    m_CollaboratorsList = widget.Find("Collaborators/Collaborators List")->Owner().Get<CollaborationUIController>();
    // Until SetRoom has been called the row has no project, and a click raises nothing. The same
    // holds for the options button below.
    m_Subscriptions += Owner().Get<Button>().clicked.Subscribe([this] {
        if (m_Room.project)
            projectItemClicked.Raise(m_Room.project);
    });
    m_Subscriptions += widget.Find("Collaborators/Options")->Owner().Get<Button>().clicked.Subscribe([this] {
        if (m_Room.project)
            optionButtonClicked.Raise(m_Room.project);
    });
    SetHighlighted(false);
}

// The room must have a project, which is dereferenced at once. All that the previous room left in
// the cells is replaced, including the picture, the server type and the users.
void ProjectListItem::SetRoom(const ProjectRoom& room, std::shared_ptr<Texture> thumbnail) {
    m_Room = room;
    const RuntimeProject& project = *room.project;
    m_Title->SetText(project.name());
    m_Marks.clear();
    m_Thumbnail = nullptr;
    // The placeholder goes in first because SetThumbnail does nothing when it is given none;
    // without this step a reused row would keep the picture of its previous project.
    m_Picture->SetSprite(Sprite::Icon("apartment"));
    m_Picture->SetColor(GetTheme().textMuted);
    SetThumbnail(std::move(thumbnail));

    m_Server->SetText(project.description());
    const std::string& server = project.description();
    // The project's description doubles as the server name. The match is exact, so "Cloud" gives
    // Cloud, but "cloud" or any other text gives None.
    m_ProjectServerType = server == "Local"     ? ProjectServerType::Local
                          : server == "Cloud"   ? ProjectServerType::Cloud
                          : server == "Network" ? ProjectServerType::Network
                                                : ProjectServerType::None;

    const auto& organization = project.GetQuarnProject().Organization;
    // The fallback covers both a project without an organization and one whose name is empty.
    m_Organization->SetText(organization && !organization->Name.empty() ? organization->Name
                                                                        : std::string(k_OrganizationFallback));
    m_Date->SetText(UIUtils::GetTimeIntervalSinceNow(project.lastPublished(), *m_Clock));

    m_UserList.clear();
    for (const UserIdentity& user : room.users)
        m_UserList.push_back(user.matchmakerId);
    ShowAvatars();
    m_Connection->SetIcon(project.isAvailableOnline() ? "cloud_done" : "cloud_off");
}

// None leaves the current picture in place. This can also be called after SetRoom, for a picture
// that arrives later.
void ProjectListItem::SetThumbnail(std::shared_ptr<Texture> thumbnail) {
    if (!thumbnail)
        return;
    // Copied here, since the pointer is moved into the sprite on the next line.
    m_Thumbnail = thumbnail;
    m_Picture->SetSprite(Sprite::Of(std::move(thumbnail)));
    // White replaces the muted tint, which is meant for the placeholder icon and would colour the
    // photo.
    m_Picture->SetColor(k_White);
}

void ProjectListItem::SetHighlighted(bool highlighted) {
    if (Picture* ground = Owner().Find<Picture>())
        ground->SetColor(highlighted ? UIConfig::projectItemSelectedColor : UIConfig::projectItemBaseColor);
}

// Marks each place where the search text occurs in the name, ignoring case: "mill" gives two
// ranges in "Mill by the mill". A blank search removes the marks. When nothing matches, the title
// and its marks stay as they were.
void ProjectListItem::SetHighlightString(const std::string& search) {
    if (!m_Room.project)
        return;
    const std::string& name = m_Room.project->name();
    if (IsBlank(search)) {
        m_Marks.clear();
    } else {
        std::vector<TextRange> found = FindAllIgnoringCase(name, search);
        if (found.empty())
            return;
        m_Marks = std::move(found);
    }
    // The name stays plain text: the marks are ranges of it, so nothing in a name is read as markup.
    m_Title->SetText(name);
    m_Title->SetHighlights(m_Marks, UIConfig::projectTabTextSelectedColor);
}

void ProjectListItem::SetColumns(const ProjectListColumns& columns) {
    Widget& widget = GetWidget();
    // The name width may arrive below zero, and is then raised to it: -40 becomes 0. The other
    // widths are used as given.
    widget.Find("Name")->SetWidth(std::max(0.0f, columns.name));
    widget.Find("Server")->SetWidth(columns.server);
    // Only the server and organization columns can be hidden; they get their width even then.
    widget.Find("Server")->Owner().SetActive(columns.showServer);
    widget.Find("Organization")->SetWidth(columns.organization);
    widget.Find("Organization")->Owner().SetActive(columns.showOrganization);
    widget.Find("Last Updated")->SetWidth(columns.lastUpdated);
    widget.Find("Collaborators")->SetWidth(columns.collaborators);
}

// An unchanged size returns early and spares the avatar list an update. The new size is stored
// before ShowAvatars, which picks its limit from it.
void ProjectListItem::SetScreenSize(ScreenSizeQualifier qualifier) {
    if (qualifier == m_ScreenSizeQualifier)
        return;
    m_ScreenSizeQualifier = qualifier;
    ShowAvatars();
}

const std::string& ProjectListItem::TitleText() const {
    return m_Title->Text();
}

const std::string& ProjectListItem::DateText() const {
    return m_Date->Text();
}

const std::string& ProjectListItem::OrganizationText() const {
    return m_Organization->Text();
}

// Gives the first users in the order of the room: at most two on Small screens and those ordered
// below it, three on larger ones. With five users that makes two or three, and with one user just
// that one, since the limit is cut to the length of the list.
std::vector<std::string> ProjectListItem::ShownAvatars() const {
    const std::size_t most = m_ScreenSizeQualifier <= ScreenSizeQualifier::Small ? 2 : 3;
    return {m_UserList.begin(), m_UserList.begin() + static_cast<std::ptrdiff_t>(std::min(most, m_UserList.size()))};
}

// Runs when either input changes: the users in SetRoom, or the limit in SetScreenSize.
void ProjectListItem::ShowAvatars() {
    m_CollaboratorsList->UpdateUserList(ShownAvatars());
}

} // namespace Quarn
