#include "engine/widgets/controls/DropDown.h"

#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/ScrollView.h"

namespace Quarn {
namespace {

/// Half a row shows that there are more to scroll to.
constexpr float k_MostRowsShown = 7.5f;

} // namespace

DropDown::DropDown(std::vector<std::string> options) : m_Options(std::move(options)) {
    Listen(PointerAction::Click, [this](const PointerEvent&) { Open(); });
    SetValueSilently(0);
}

void DropDown::SetOptions(std::vector<std::string> options) {
    Close();
    m_Options = std::move(options);
    SetValueSilently(0);
}

void DropDown::AddOption(std::string option) {
    Close();
    m_Options.push_back(std::move(option));
    ShowValue();
}

void DropDown::SetValue(int value) {
    const int previous = m_Value;
    SetValueSilently(value);
    if (m_Value != previous)
        valueChanged.Raise(int{m_Value});
}

void DropDown::SetValueSilently(int value) {
    m_Value = std::clamp(value, -1, std::max(0, static_cast<int>(m_Options.size()) - 1));
    ShowValue();
}

std::string DropDown::Text() const {
    return m_Value >= 0 && m_Value < std::ssize(m_Options) ? m_Options[static_cast<std::size_t>(m_Value)] : "";
}

void DropDown::Open() {
    if (IsOpen() || m_Options.empty() || !IsUsable())
        return;

    using namespace Ui;
    Elements rows;
    for (const std::string& option : m_Options) {
        const int index = static_cast<int>(rows.size());
        rows.push_back(MenuItem(option, option).OnClick([this, index] { Choose(index); }));
    }
    const Theme& theme = GetTheme();
    Handle<Widget> panel;
    m_Popup = Area("Drop-down list",
                   {
                       Plate("Outside", k_Transparent)
                           .Fill()
                           .On(PointerAction::Down, [this](const PointerEvent&) { Close(); }),
                       Panel("Menu", {ScrollList("Options", std::move(rows)).Grow().Bind(m_List)})
                           .Background(theme.controlInactive)
                           .Padding(theme.grid / 2)
                           .Bind(panel),
                   })
                  .Fill()
                  .Build(GetWidget().RootCanvas()->GetWidget());

    PlaceList(*panel);
    Highlight(m_Value);
    RestartRoutine(m_Watch, WatchWhileOpen());
}

void DropDown::Close() {
    if (!IsOpen())
        return;
    m_Watch.Stop();
    m_Popup->Owner().SetActive(false);
    m_Popup->Owner().Destroy();
    m_Popup.Reset();
}

void DropDown::OnDisable() {
    Close();
}

void DropDown::OnKeyboard(const InputEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    if (!IsOpen() || !key || !key->pressed)
        return;
    if (key->key == Key::Escape)
        Close();
    else if (key->key == Key::Enter || key->key == Key::Space)
        Choose(m_Highlighted);
    else if (key->key == Key::UpArrow || key->key == Key::DownArrow)
        Highlight(m_Highlighted + (key->key == Key::UpArrow ? -1 : 1));
}

/// The list is not under this control, so it has to be told when the control's window closes or moves.
Routine DropDown::WatchWhileOpen() {
    const Rect place = GetWidget().ScreenRect();
    while (IsOpen() && IsUsable() && GetWidget().ScreenRect() == place) {
        Widgets().Select(this);
        co_await NextFrame{};
    }
    Close();
}

/// Under the control, unless it is too long for that and there is more room above.
void DropDown::PlaceList(Widget& list) {
    const Theme& theme = GetTheme();
    const Rect onScreen = GetWidget().ScreenRect();
    const Rect control{m_Popup->ScreenToLocal(onScreen.min), m_Popup->ScreenToLocal(onScreen.max)};
    const Rect bounds{m_Popup->LocalRect().min + theme.grid, m_Popup->LocalRect().max - theme.grid};
    const float gap = theme.grid / 2;

    const float width = std::min(std::max(control.Width(), list.PreferredWidth()), bounds.Width());
    const float wanted = std::min(list.PreferredHeight(width), k_MostRowsShown * theme.touchTarget);
    const float roomBelow = control.min.y - gap - bounds.min.y;
    const float roomAbove = bounds.max.y - gap - control.max.y;
    const bool below = wanted <= roomBelow || roomBelow >= roomAbove;
    const float height = std::min(wanted, below ? roomBelow : roomAbove);

    list.SetPivot({0.0f, 0.0f});
    list.SetSize({width, height});
    list.SetAnchoredPosition({std::max(bounds.min.x, std::min(control.min.x, bounds.max.x - width)),
                              below ? control.min.y - gap - height : control.max.y + gap});
}

void DropDown::Highlight(int index) {
    const SceneObject& rows = m_List->Content().Owner();
    m_Highlighted = std::clamp(index, 0, rows.ChildCount() - 1);
    const SceneObject* current = rows.ChildAt(m_Highlighted);
    for (SceneObject& row : rows.Children())
        row.Get<Button>().SetOn(&row == current);
    m_List->ScrollIntoView(current->Get<Widget>());
}

void DropDown::Choose(int index) {
    Close();
    SetValue(index);
}

void DropDown::ShowValue() {
    if (const Widget* caption = GetWidget().Find("Caption"))
        caption->Owner().Get<Label>().SetText(Text());
}

} // namespace Quarn
