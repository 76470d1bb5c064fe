#pragma once

#include "engine/widgets/controls/Control.h"

#include <string>

namespace Quarn {

class ScrollView;

/// Shows one of several options in its child "Caption" and offers the others in a list over everything else. The list
/// is named "Options", and each of its rows after its text.
class DropDown final : public Control {
public:
    explicit DropDown(std::vector<std::string> options = {});

    const std::vector<std::string>& Options() const { return m_Options; }
    /// Replaces the options and silently goes back to the first.
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);

    /// The index of the chosen option, or -1 for none. Other values are clamped.
    int Value() const { return m_Value; }
    /// Raises `valueChanged` if the value changes, as the user's choice does.
    void SetValue(int value);
    void SetValueSilently(int value);
    /// The chosen option, or nothing.
    std::string Text() const;

    bool IsOpen() const { return static_cast<bool>(m_Popup); }
    void Open();
    void Close();

    Event<int> valueChanged;

private:
    void OnDisable() override;
    void OnKeyboard(const InputEvent& event) override;
    bool HoldsKeyboard() const override { return IsOpen(); }

    Routine WatchWhileOpen();
    void PlaceList(Widget& list);
    void Highlight(int index);
    void Choose(int index);
    void ShowValue();

    std::vector<std::string> m_Options;
    int m_Value = 0;
    int m_Highlighted = 0;
    Handle<Widget> m_Popup;
    Handle<ScrollView> m_List;
    RoutineHandle m_Watch;
};

} // namespace Quarn
