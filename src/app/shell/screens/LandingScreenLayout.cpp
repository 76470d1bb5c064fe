/*
 * Describes the landing screen as a tree of elements, has the shell build it as a full-screen
 * dialog and returns the controller attached to its root. The element names are a contract: the
 * controller finds its widgets by them and dereferences nearly all results unchecked, so a name
 * changed here must change there too. The visible texts carry no such tie, except in Tab, where
 * one string serves as both.
 */
#include "app/shell/layout/ShellLayout.h"
#include "app/shell/screens/LandingScreenUIController.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_SideMargin = 40;
constexpr float k_OptionsWidth = 280;
constexpr float k_HeaderHeight = 36;

// The name is the key by which the controller finds this header's button and width, and the child
// called Arrow is what ShowSortArrows shows and turns. That is why "Last Updated" the name and
// "Last updated" the text are passed separately.
Element SortHeader(std::string name, std::string text) {
    const Theme& theme = GetTheme();
    return Row({Caption(std::move(text)).Tint(theme.textMuted).Weight(FontWeight::Medium),
                Icon("arrow_downward").Named("Arrow").Size(16).Tint(theme.textMuted)})
        .Named(std::move(name))
        .Gap(theme.grid / 2)
        .Padding(theme.grid, 0)
        .Height(k_HeaderHeight)
        .Background(Color{0, 0, 0, 0})
        .With<Button>();
}

Element Tab(std::string name) {
    // The copy has to come first: the name is moved from in the call below, and C++ does not fix
    // the order in which arguments are evaluated.
    const std::string text = name;
    return TextButton(std::move(name), text, ButtonKind::Quiet);
}

Element OptionLine(std::string name, std::string label) {
    const Theme& theme = GetTheme();
    return Row({Caption(std::move(label)).Tint(theme.textMuted).Width(96), Body().Named(std::move(name)).Grow()});
}

// Starts hidden, with only its captions filled in. The controller's FillOptions writes the values,
// and PlaceOptions moves the panel from the centre to the row that opened it.
Element OptionsPopUp() {
    const Theme& theme = GetTheme();
    return Panel("Project Options", {Heading().Named("Title"), OptionLine("Server", "Server"),
                                     OptionLine("Organization", "Organization"), OptionLine("Date", "Published"),
                                     Row({TextButton("Download", "Download", ButtonKind::Normal, "download").Grow(),
                                          TextButton("Delete", "Delete", ButtonKind::Danger, "delete").Grow()})
                                         .Named("Buttons")
                                         .Padding({0, theme.grid, 0, 0})})
        .Width(k_OptionsWidth)
        .Gap(theme.grid)
        .At(Anchor::Center)
        .Hidden();
}

Element CentredNotice(std::string name, Elements content) {
    return Column(std::move(content))
        .Named(std::move(name))
        .Across(StackAlign::Center)
        .Gap(GetTheme().grid)
        .At(Anchor::Center, {0, -40});
}

} // namespace

LandingScreenUIController& LandingScreenUIController::Build(ShellLayout& shell, LandingScreenServices services) {
    const Theme& theme = GetTheme();
    const float top = ShellMetrics::k_Clearance;
    // The order of the sort choices matters: the controller reads index 1 as the name and any
    // other index as the date.
    Element topRow = Row({Title("Projects"), Spacer(), SearchField("Search", "Search projects").Width(280),
                          Choice("Sort", {"Last updated", "Name"}).Width(180)})
                         .Named("Top")
                         .Gap(2 * theme.grid);
    Element tabs = Row({Tab("All"), Tab("Local"), Tab("Network"), Tab("Cloud")}).Named("Tabs").Gap(theme.grid / 2);
    Element header =
        Row({SortHeader("Name", "Name"), SortHeader("Server", "Server"), SortHeader("Organization", "Organization"),
             SortHeader("Last Updated", "Last updated"), SortHeader("Collaborators", "Collaborators")})
            .Named("Header")
            .Gap(0);
    Element table = Column({std::move(header), Divider(), ScrollList("List").Gap(theme.grid / 2).Grow()})
                        .Named("Table")
                        .Gap(theme.grid / 2);
    Element body = Column({std::move(topRow), std::move(tabs), std::move(table).Grow()})
                       .Named("Body")
                       .Gap(2 * theme.grid)
                       .Fill({k_SideMargin, top, k_SideMargin, 3 * theme.grid});
    // Unlike the notice for an empty list, this one starts visible and stays until the
    // controller's session handling takes it down.
    Element fetching = CentredNotice("Fetching Projects", {Ring("Suspending", theme.accent, 3).Size(32),
                                                           Body("Fetching your projects...").Tint(theme.textMuted)});
    Element empty =
        CentredNotice("No Projects", {Icon("folder_off").Size(40).Tint(theme.textFaint), Heading("No projects yet"),
                                      Body("Projects that are shared with you appear here.").Tint(theme.textMuted)})
            .Hidden();
    Element screen =
        Area("Landing Screen",
             {std::move(body), std::move(fetching), std::move(empty),
              Caption().Named("Environment").Tint(theme.textFaint).At(Anchor::BottomRight, {-k_SideMargin, theme.grid}),
              Area("Tap Catcher").Fill().Background(Color{0, 0, 0, 0}).Hidden(), OptionsPopUp()})
            .Background(theme.backdrop)
            .With<LandingScreenUIController>(std::move(services));
    Widget& built = shell.AddDialog(DialogType::LandingScreen, DialogPlace::FullScreen, screen, ShellLayer::Screens);
    // The controller is created with the tree, through With, so it is fetched from the built
    // widget's owner and not constructed here.
    return built.Owner().Get<LandingScreenUIController>();
}

} // namespace Quarn
