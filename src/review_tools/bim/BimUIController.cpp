/*
 * Fills the BIM panel with the selected object's parameters and narrows them by group and search
 * text. Choices made in the drop-down go to the store, and the rows change when the store reports
 * its new state. A new selection rebuilds the rows in ShowSelection; a new group goes through
 * Refresh, and a new search text through ApplySearch. Rows are widgets kept for reuse, and the
 * first m_UsedRows of them belong to the current object.
 */
#include "review_tools/bim/BimUIController.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "core/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/TextField.h"
#include "streaming/import/Metadata.h"
#include "touch_ui/controls/ButtonControl.h"
#include "touch_ui/windows/FoldoutRect.h"

namespace Quarn {

using namespace Ui;

namespace {

/// The panel's body, below its header, while unfolded: low enough for the panel to stand beside the right bar on a
/// phone held sideways.
constexpr float k_BodyHeight = 320;

/// A quiet toggle whose icon says what a tap does: fold the panel away, or bring it back.
Element FoldToggle() {
    // On means folded: the icon is then unfold_more, and the controller sets the toggle on when
    // the rect reports that it has folded.
    const Theme& theme = GetTheme();
    return Element("Fold", {Icon("unfold_less").Named("Icon").Tint(theme.text).At(Anchor::Center)})
        .Size(theme.touchTarget)
        .Background(k_Transparent)
        .With<ButtonControl>(ButtonControl::Settings{.transitionType = ButtonTransition::SwapSprite,
                                                     .targetImage = "Icon",
                                                     .toggleOnSprite = Sprite::Icon("unfold_more"),
                                                     .toggleOffSprite = Sprite::Icon("unfold_less")});
}

} // namespace

BimUIController& BimUIController::Build(ShellLayout& shell, UIStateManager& store) {
    const Theme& theme = GetTheme();
    Handle<Widget> list;
    Handle<DropDown> groups;
    Handle<Label> noSelection;
    Handle<TextField> search;
    Handle<Button> cancel;
    Foldout foldout;
    // The dialog's width less the padding on both sides. The body keeps this width while its
    // height goes between 0 and k_BodyHeight.
    const float width = ShellMetrics::k_DialogWidth - 2 * theme.panelPadding;
    shell.AddDialog(
        DialogType::BimInfo, DialogPlace::BesideRightBar,
        Panel(
            "BIM Panel",
            {PanelHeader("BIM Information", {FoldToggle().Bind(foldout.toggle)}),
             Column(
                 {Choice("BIM Group", {k_AllInfoOption}).Bind(groups),
                  SearchField("Search", "Search parameters", {IconButton("Cancel", "close").Bind(cancel)}).Bind(search),
                  Caption("Select an object to see its BIM information.")
                      .Named("No Selection")
                      .Wrap()
                      .Bind(noSelection),
                  ScrollList("BIM List").Grow().Bind(list)})
                 .Named("BIM Body")
                 .Gap(theme.grid)
                 // The space below the header is the body's own, so that it folds away with it.
                 .Padding({0, theme.grid, 0, 0})
                 .Clip()
                 .With<FoldoutRect>(Rect::FromSize({0, 0}, {width, 0}), Rect::FromSize({0, 0}, {width, k_BodyHeight}))
                 .Bind(foldout.rect)})
            .Width(ShellMetrics::k_DialogWidth)
            .Gap(0),
        ShellLayer::SubDialogs);
    // On an object that stays active while the panel is closed, so that it follows the selection all the time.
    return shell.Owner()
        .CreateChild("BIM Panel")
        .Add<BimUIController>(store, *list->Find("Content"), *groups, *noSelection, *search, cancel.Get(), foldout);
}

// The foldout and the cancel button may be missing; without a toggle and a rect the panel has no
// folding wired up. Search text comes back through the project state, where OnProjectStateChanged
// picks it up.
BimUIController::BimUIController(UIStateManager& store, Widget& list, DropDown& groups, Label& noSelection,
                                 TextField& search, Button* cancel, Foldout foldout)
    : m_Store(store),
      m_Foldout(std::move(foldout)),
      m_List(list),
      m_BimGroupDropdown(groups),
      m_NoSelectionText(noSelection),
      m_SearchInput(*this, search, cancel, ActionTypes::SetBimSearch) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    m_Subscriptions +=
        UIStateManager::projectStateChanged.Subscribe([this](const auto& project) { OnProjectStateChanged(project); });
    m_Subscriptions +=
        UIStateManager::sessionStateChanged.Subscribe([this](const auto& session) { OnSessionStateChanged(session); });
    if (ButtonControl* toggle = m_Foldout.toggle.Get(); toggle && m_Foldout.rect) {
        FoldoutRect& rect = *m_Foldout.rect;
        // Brings the rect in line with the toggle before the folded and unfolded events are
        // subscribed to, so this first step does not feed back into the toggle.
        toggle->IsOn() ? rect.Fold(true) : rect.Unfold(true);
        // A tap goes by the rect's state, not the toggle's. The toggle is then set from the rect's
        // own events, so it also follows when something else folds the panel.
        m_Subscriptions += toggle->onControlTap.Subscribe([this](const PointerEvent&) {
            if (FoldoutRect* rect = m_Foldout.rect.Get())
                rect->isFolded() ? rect->Unfold() : rect->Fold();
        });
        m_Subscriptions += rect.rectFolded.Subscribe([this] {
            if (m_Foldout.toggle)
                m_Foldout.toggle->SetOn(true);
        });
        m_Subscriptions += rect.rectUnfolded.Subscribe([this] {
            if (m_Foldout.toggle)
                m_Foldout.toggle->SetOn(false);
        });
    }
    m_Subscriptions += groups.valueChanged.Subscribe([this](int index) {
        if (!m_BimGroupDropdown || index < 0 || index >= static_cast<int>(m_BimGroupDropdown->Options().size()))
            return;
        // Nothing is filtered here: the rows change once the group comes back in OnStateChanged.
        Dispatcher::Dispatch(ActionTypes::SetBimGroup, m_BimGroupDropdown->Options()[static_cast<std::size_t>(index)]);
    });
}

// Goes by the flag that Refresh and ApplySearch set on each row, so filtered rows are left out, as
// are spare rows past m_UsedRows.
std::vector<std::string> BimUIController::ShownRows() const {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < m_UsedRows; ++i)
        if (m_Rows[i].widget && m_Rows[i].widget->Owner().IsActiveSelf())
            shown.push_back(m_Rows[i].name->Text() + ": " + m_Rows[i].value->Text());
    return shown;
}

void BimUIController::OnSessionStateChanged(const UISessionStateData& session) {
    const auto& user = session.sessionState.user;
    // Without a user the id is empty, and a selection with an empty userId then counts as the
    // local one.
    m_CurrentUserId = user ? user->UserId : std::string();
}

void BimUIController::OnStateChanged(const UIStateData& state) {
    // Compares with the last sub-dialog so that the search is cleared when the panel opens, and
    // not on every state change while the user types. The first state counts as a change, as the
    // optional starts out empty.
    if (m_CurrentActiveSubDialog != state.activeSubDialog) {
        m_CurrentActiveSubDialog = state.activeSubDialog;
        if (state.activeSubDialog == DialogType::BimInfo)
            m_SearchInput.Clear();
    }
    // Set by ShowSelection while the store still holds the previous object's group. The sub-dialog
    // above is tracked regardless.
    if (m_IgnoreStoreGroup)
        return;
    // An empty group in the store leaves the current one in place.
    if (!state.bimGroup.empty() && state.bimGroup != m_CurrentBimGroup) {
        m_CurrentBimGroup = state.bimGroup;
        Refresh();
    }
}

void BimUIController::OnProjectStateChanged(const UIProjectStateData& project) {
    const ObjectSelectionInfo& selection = project.objectSelectionInfo;
    const std::string& localId = m_Store.roomConnectionStateData().localUser.matchmakerId;
    // Other users' selections are theirs.
    if (!(selection == m_CurrentObjectSelectionInfo) &&
        (selection.userId == m_CurrentUserId || selection.userId == localId)) {
        // Read before the assignment below overwrites the old selection.
        SceneObject* before = m_CurrentObjectSelectionInfo.CurrentSelectedObject();
        SceneObject* now = selection.CurrentSelectedObject();
        m_CurrentObjectSelectionInfo = selection;
        // The check for no rows lets the very first selection through even if it is empty: both
        // objects are then null, yet the hint text has to be set.
        if (before != now || m_UsedRows == 0)
            ShowSelection(now);
    }
    if (project.bimSearchString != m_CachedSearchString) {
        m_CachedSearchString = project.bimSearchString;
        ApplySearch(m_CachedSearchString);
    }
}

// Hands out the next row, building a widget only when all existing ones are in use. After an
// object with five parameters, one with three reuses rows 0 to 2, and the other two stay hidden.
// The reference holds until the next call, which may grow the vector and move its elements.
BimUIController::Row& BimUIController::TakeRow() {
    if (m_UsedRows == m_Rows.size()) {
        Row row;
        const Theme& theme = GetTheme();
        row.widget = Ui::Row({Caption().Named("Name").Width(120).Wrap().Tint(theme.textMuted).Bind(row.name),
                              Body().Named("Value").Grow().Wrap().Bind(row.value)})
                         .Named("BIM Row")
                         .Gap(8)
                         .Build(*m_List);
        m_Rows.push_back(std::move(row));
    }
    Row& row = m_Rows[m_UsedRows++];
    row.widget->Owner().SetActive(true);
    return row;
}

// Hides the old rows, takes new ones for the visible parameters, and resets the group to "All
// Information" both here and, a frame later, in the store.
void BimUIController::ShowSelection(SceneObject* selected) {
    for (std::size_t i = 0; i < m_UsedRows; ++i)
        m_Rows[i].widget->Owner().SetActive(false);
    m_UsedRows = 0;
    std::vector<std::string> options{k_AllInfoOption};
    // Searches up the hierarchy, inactive objects included, as the metadata may sit above the part
    // that was selected.
    const Metadata* metadata = selected ? selected->FindInParents<Metadata>(Inactive::Include) : nullptr;
    if (metadata) {
        for (const auto& [group, parameters] : metadata->SortedByGroup()) {
            // Added before its parameters are looked at, so a group whose parameters are all
            // invisible is still offered and shows no rows.
            options.emplace_back(group);
            for (const auto& [name, parameter] : parameters) {
                if (!parameter.visible)
                    continue;
                Row& row = TakeRow();
                row.group = std::string(group);
                row.name->SetText(std::string(name));
                row.value->SetText(std::string(parameter.value));
            }
        }
    }
    // Depends on the selection alone: an object without metadata shows neither rows nor this hint.
    if (Label* text = m_NoSelectionText.Get())
        text->Owner().SetActive(selected == nullptr);
    if (DropDown* groups = m_BimGroupDropdown.Get()) {
        groups->SetOptions(std::move(options));
        // Set silently so that the reset does not run the valueChanged handler, which would
        // dispatch a group in the middle of a state change.
        groups->SetValueSilently(0);
    }
    m_CurrentBimGroup = k_AllInfoOption;
    Refresh();
    // The store still holds the group chosen for the object before: it must not narrow this one's rows.
    if (m_Store.stateData().bimGroup != k_AllInfoOption && !m_Store.stateData().bimGroup.empty()) {
        m_IgnoreStoreGroup = true;
        // Restarted with each such selection, so that several in quick succession share one
        // pending reset.
        RestartRoutine(m_ResetGroup, ResetStoreGroup());
    }
}

Routine BimUIController::ResetStoreGroup() {
    // Waiting a frame takes the dispatch out of the state handler that led here.
    co_await NextFrame{};
    // Cleared before the dispatch, or OnStateChanged would ignore the very state that it brings.
    // That state causes no second refresh, since m_CurrentBimGroup is already "All Information".
    m_IgnoreStoreGroup = false;
    Dispatcher::Dispatch(ActionTypes::SetBimGroup, std::string(k_AllInfoOption));
}

// Sets the rows by group first and then applies the search. The order matters, because ApplySearch
// skips rows of other groups and relies on them being hidden already.
void BimUIController::Refresh() {
    const bool all = m_CurrentBimGroup == k_AllInfoOption;
    for (std::size_t i = 0; i < m_UsedRows; ++i)
        m_Rows[i].widget->Owner().SetActive(all || m_Rows[i].group == m_CurrentBimGroup);
    ApplySearch(m_SearchInput.Text());
}

// Keeps a row of the current group if its name or value contains the text in any case: for a row
// "Width: 200", both "wid" and "20" match. Empty text shows the whole group.
void BimUIController::ApplySearch(const std::string& text) {
    const bool all = m_CurrentBimGroup == k_AllInfoOption;
    for (std::size_t i = 0; i < m_UsedRows; ++i) {
        Row& row = m_Rows[i];
        // Rows of the other groups stay hidden.
        if (!all && row.group != m_CurrentBimGroup)
            continue;
        row.widget->Owner().SetActive(text.empty() || ContainsIgnoringCase(row.name->Text(), text) ||
                                      ContainsIgnoringCase(row.value->Text(), text));
    }
}

} // namespace Quarn
