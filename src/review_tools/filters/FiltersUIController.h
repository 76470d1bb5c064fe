#pragma once

#include "app/state/records/UIProjectStateData.h"
#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"
#include "review_tools/search/SearchInput.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class Button;
class DropDown;
class Label;
class ShellLayout;
class TextField;
class ToolButton;
class Widget;

/// The filters dialog: a metadata group, the values that the streamed model has for it, and for each value a switch
/// that hides or shows its objects. Choosing a value highlights its objects and dims the rest; choosing it again ends
/// the highlight.
class FiltersUIController final : public Component {
public:
    /// Builds the dialog beside the left bar, and its button.
    static FiltersUIController& Build(ShellLayout& shell);

    FiltersUIController(Widget& list, DropDown& groups, Label& noData, TextField& search, Button* cancel = nullptr,
                        ToolButton* dialogButton = nullptr);

    /// The rows in use, in order: their filter keys.
    std::vector<std::string> RowKeys() const;
    /// Those of them that the search lets through.
    std::vector<std::string> ShownRowKeys() const;

private:
    struct Row {
        Handle<Widget> widget;
        Handle<Label> text;
        Handle<Button> visible;
        std::string groupKey;
        std::string filterKey;
    };

    void OnStateChanged(const UIStateData& state);
    void OnProjectStateChanged(const UIProjectStateData& project);
    void ApplySearch(const std::string& text);
    Row& TakeRow();
    void SetHighlight(Row& row, bool on);
    void SetVisible(Row& row, bool visible);
    Row* Find(const std::string& groupKey, const std::string& filterKey);
    Routine SelectFirstGroup();

    /// Shows its selected look while the dialog is open.
    Handle<ToolButton> m_DialogButton;
    Handle<Widget> m_List;
    Handle<DropDown> m_Groups;
    Handle<Label> m_NoData;
    std::vector<Row> m_Rows;
    std::size_t m_UsedRows = 0;
    std::optional<std::vector<std::string>> m_CurrentFilterGroupList;
    SharedList<FilterItemInfo> m_CurrentFilterKeys;
    bool m_SeenItems = false;
    std::optional<FilterItemInfo> m_LastChangedFilterItem;
    HighlightFilterInfo m_CurrentHighlightFilter;
    RoutineHandle m_SelectFirst;
    SearchInput m_SearchInput;
    std::string m_CachedSearchString;
    std::optional<DialogType> m_CurrentActiveDialog;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
