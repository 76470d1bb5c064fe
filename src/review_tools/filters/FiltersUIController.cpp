/*
 * Lists the values of the chosen metadata group and turns clicks on them into store actions. Data
 * runs in a circle: a click dispatches an action, the store publishes a project state, and
 * OnProjectStateChanged compares that with the copies kept here and updates the parts that differ.
 * The click handlers do not repaint a row themselves; its look follows the published state. Row
 * widgets are pooled: the first m_UsedRows entries of m_Rows are live, and the ones after them
 * stay hidden until a longer list needs them.
 */
#include "review_tools/filters/FiltersUIController.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "core/Text.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/TextField.h"

namespace Quarn {
namespace {

using namespace Ui;

} // namespace

FiltersUIController& FiltersUIController::Build(ShellLayout& shell) {
    Handle<Widget> list;
    Handle<DropDown> groups;
    Handle<Label> noData;
    Handle<TextField> search;
    Handle<Button> cancel;
    Widget& dialog = shell.AddDialog(
        DialogType::Filters, DialogPlace::BesideLeftBar,
        Panel("Filters Dialog",
              {PanelHeader("Filters"), Choice("Filter Group", {"No Category"}).Bind(groups),
               SearchField("Search", "Search values", {IconButton("Cancel", "close").Bind(cancel)}).Bind(search),
               Caption("No data to filter yet.").Named("No Data").Bind(noData),
               ScrollList("Filter List").Grow().MaxHeight(320).Bind(list)})
            .Width(ShellMetrics::k_DialogWidth));
    Widget& button = shell.AddButton(ButtonSlot::Filters, BarButton("Filters", "filter_alt"));
    // On an object that stays active while the dialog is closed, so that it follows the project all the time.
    (void)dialog;
    ToolButton& tool = button.Owner().Get<ToolButton>();
    // Rows are built into the scroll list's child named "Content". It has to exist under that
    // name, because the result of Find is dereferenced at once.
    FiltersUIController& controller = shell.Owner().CreateChild("Filters").Add<FiltersUIController>(
        *list->Find("Content"), *groups, *noData, *search, cancel.Get(), &tool);
    controller.m_Subscriptions += tool.buttonClicked.Subscribe([] {
        // Whether the dialog is open is read from the store at the moment of the click, so a click
        // while Filters is active sends None and closes it.
        const bool open = UIStateManager::current().stateData().activeDialog == DialogType::Filters;
        Dispatcher::Dispatch(ActionTypes::OpenDialog, open ? DialogType::None : DialogType::Filters);
    });
    return controller;
}

FiltersUIController::FiltersUIController(Widget& list, DropDown& groups, Label& noData, TextField& search,
                                         Button* cancel, ToolButton* dialogButton)
    : m_DialogButton(dialogButton),
      m_List(list),
      m_Groups(groups),
      m_NoData(noData),
      m_SearchInput(*this, search, cancel, ActionTypes::SetFilterSearch) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    m_Subscriptions +=
        UIStateManager::projectStateChanged.Subscribe([this](const auto& project) { OnProjectStateChanged(project); });
    m_Subscriptions += groups.valueChanged.Subscribe([this](int index) {
        // No choice, as while the options are refilled, is no group.
        if (index < 0 || !m_Groups || index >= static_cast<int>(m_Groups->Options().size()))
            return;
        // The group is sent by its text, not by its position; the bounds test above keeps this
        // lookup inside the options.
        Dispatcher::Dispatch(ActionTypes::SetFilterGroup, m_Groups->Options()[static_cast<std::size_t>(index)]);
    });
}

// Stops at m_UsedRows, since pooled rows beyond it still hold the keys of an earlier, longer list.
std::vector<std::string> FiltersUIController::RowKeys() const {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < m_UsedRows; ++i)
        keys.push_back(m_Rows[i].filterKey);
    return keys;
}

// Asks for each row's own active flag, the one that ApplySearch sets, and not for whether the
// dialog around it is open.
std::vector<std::string> FiltersUIController::ShownRowKeys() const {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < m_UsedRows; ++i)
        if (m_Rows[i].widget && m_Rows[i].widget->Owner().IsActiveSelf())
            keys.push_back(m_Rows[i].filterKey);
    return keys;
}

void FiltersUIController::OnStateChanged(const UIStateData& state) {
    // Other parts of the state change too. Without this test each such change during an open
    // dialog would clear what the user is typing. The first state gets through because the
    // optional is still empty.
    if (m_CurrentActiveDialog == state.activeDialog)
        return;
    m_CurrentActiveDialog = state.activeDialog;
    if (ToolButton* button = m_DialogButton.Get())
        button->SetSelected(state.activeDialog == DialogType::Filters);
    // Each opening starts a new search; the store hears of the empty text after the delay.
    if (state.activeDialog == DialogType::Filters)
        m_SearchInput.Clear();
}

// Hides rows rather than removing them, so a shorter text can bring them back without a rebuild.
// With the text "wall", a row "Wall A" stays and "Door" is hidden; an empty text shows every live
// row.
void FiltersUIController::ApplySearch(const std::string& text) {
    for (std::size_t i = 0; i < m_UsedRows; ++i)
        m_Rows[i].widget->Owner().SetActive(text.empty() || ContainsIgnoringCase(m_Rows[i].filterKey, text));
}

// Hands out the next pooled row, building a widget when all are in use. After a list of 5 values,
// a list of 3 reuses rows 0 to 2, and a later list of 6 builds one more. The caller must fill in
// the keys, text and look, as a reused row still has its old ones. The reference holds until the
// next call, which may grow the vector and move the rows.
FiltersUIController::Row& FiltersUIController::TakeRow() {
    if (m_UsedRows == m_Rows.size()) {
        Row row;
        Widget& widget = ListRow("Filter Row", {Body().Named("Text").Grow().Bind(row.text),
                                                IconButton("Visible", "visibility").Bind(row.visible)})
                             .Build(*m_List);
        row.widget = widget;
        // The eye tells shown from hidden by its icon alone: a filled ground on every row would make a bar of them.
        const Theme& theme = GetTheme();
        row.visible->SetColors({Color{0, 0, 0, 0}, theme.textMuted}, {Color{0, 0, 0, 0}, theme.text});
        // The handlers keep the row's index, not its address, because m_Rows may move its elements
        // as it grows. The index is taken before the push below, so it is the place that the row
        // is about to get. The keys are looked up at click time, which lets one subscription serve
        // whatever value the row shows then.
        const std::size_t index = m_Rows.size();
        m_Subscriptions += widget.Owner().Get<Button>().clicked.Subscribe([this, index] {
            const Row& clicked = m_Rows[index];
            Dispatcher::Dispatch(ActionTypes::SetHighlightFilter,
                                 HighlightFilterInfo{clicked.groupKey, clicked.filterKey});
        });
        m_Subscriptions += row.visible->clicked.Subscribe([this, index] {
            const Row& clicked = m_Rows[index];
            // Sends the opposite of the switch's present state: a row that is on asks for visible
            // = false.
            Dispatcher::Dispatch(ActionTypes::SetVisibleFilter,
                                 FilterItemInfo{clicked.groupKey, clicked.filterKey, !clicked.visible->IsOn(), false});
        });
        m_Rows.push_back(std::move(row));
    }
    Row& row = m_Rows[m_UsedRows++];
    row.widget->Owner().SetActive(true);
    return row;
}

void FiltersUIController::SetHighlight(Row& row, bool on) {
    const Theme& theme = GetTheme();
    if (row.text)
        row.text->SetColor(on ? theme.accent : theme.text);
}

void FiltersUIController::SetVisible(Row& row, bool visible) {
    if (!row.visible)
        return;
    row.visible->SetOn(visible);
    row.visible->SetSprite(Sprite::Icon(visible ? "visibility" : "visibility_off"));
}

// Both keys must match, as the same value may occur in more than one group. Returns null when no
// live row has them, for example when the state names an item of a group that is not listed.
FiltersUIController::Row* FiltersUIController::Find(const std::string& groupKey, const std::string& filterKey) {
    for (std::size_t i = 0; i < m_UsedRows; ++i)
        if (m_Rows[i].groupKey == groupKey && m_Rows[i].filterKey == filterKey)
            return &m_Rows[i];
    return nullptr;
}

// Waits a frame, so that the choice is dispatched after the state notification that started it and
// not from within it.
Routine FiltersUIController::SelectFirstGroup() {
    co_await NextFrame{};
    // The change to the first group is announced even when it was chosen before.
    if (DropDown* groups = m_Groups.Get(); groups && !groups->Options().empty()) {
        // Set silently, or valueChanged would dispatch the same group a second time.
        groups->SetValueSilently(0);
        Dispatcher::Dispatch(ActionTypes::SetFilterGroup, groups->Options().front());
    }
}

void FiltersUIController::OnProjectStateChanged(const UIProjectStateData& project) {
    const std::vector<std::string> groupList = project.filterGroupList.ToVector();
    // The optional tells "nothing seen yet" from "an empty list seen", so a first state without
    // groups still puts up "No Category" and the no-data label.
    if (!m_CurrentFilterGroupList || *m_CurrentFilterGroupList != groupList) {
        m_CurrentFilterGroupList = groupList;
        if (DropDown* groups = m_Groups.Get()) {
            if (groupList.empty()) {
                for (std::size_t i = 0; i < m_UsedRows; ++i)
                    m_Rows[i].widget->Owner().SetActive(false);
                m_UsedRows = 0;
                groups->SetOptions({"No Category"});
                groups->SetInteractable(false);
            } else {
                groups->SetOptions(groupList);
                groups->SetInteractable(true);
                RestartRoutine(m_SelectFirst, SelectFirstGroup());
            }
        }
        if (Label* noData = m_NoData.Get())
            noData->Owner().SetActive(groupList.empty());
    }
    // The flag lets the first state through even when its list is empty and so equal to the
    // default one.
    if (!m_SeenItems || !(project.filterItemInfos == m_CurrentFilterKeys)) {
        m_SeenItems = true;
        m_CurrentFilterKeys = project.filterItemInfos;
        // All live rows go back to the pool before any is taken, so the rows are handed out again
        // from index 0 in the order of the new list.
        for (std::size_t i = 0; i < m_UsedRows; ++i)
            m_Rows[i].widget->Owner().SetActive(false);
        m_UsedRows = 0;
        for (const FilterItemInfo& item : project.filterItemInfos) {
            Row& row = TakeRow();
            row.groupKey = item.groupKey;
            row.filterKey = item.filterKey;
            if (row.text)
                row.text->SetText(item.filterKey);
            SetVisible(row, item.visible);
            SetHighlight(row, item.highlight);
        }
        // TakeRow has just made each row active, so the search has to be applied again even when
        // its text is unchanged.
        ApplySearch(project.filterSearchString);
    }
    if (project.filterSearchString != m_CachedSearchString) {
        m_CachedSearchString = project.filterSearchString;
        ApplySearch(m_CachedSearchString);
    }
    // A switch of one item's visibility can be reported here without a new list, and then repaints
    // one row. It comes after the rebuild, so that Find sees the current rows.
    if (!m_LastChangedFilterItem || !(*m_LastChangedFilterItem == project.lastChangedFilterItem)) {
        m_LastChangedFilterItem = project.lastChangedFilterItem;
        if (Row* row = Find(project.lastChangedFilterItem.groupKey, project.lastChangedFilterItem.filterKey))
            SetVisible(*row, project.lastChangedFilterItem.visible);
    }
    // The remembered highlight is replaced last, since it is still needed to find the row that
    // must lose its colour. Either row may be absent from the current list.
    if (!(project.highlightFilter == m_CurrentHighlightFilter)) {
        if (Row* old = Find(m_CurrentHighlightFilter.groupKey, m_CurrentHighlightFilter.filterKey))
            SetHighlight(*old, false);
        if (Row* now = Find(project.highlightFilter.groupKey, project.highlightFilter.filterKey))
            SetHighlight(*now, true);
        m_CurrentHighlightFilter = project.highlightFilter;
    }
}

} // namespace Quarn
