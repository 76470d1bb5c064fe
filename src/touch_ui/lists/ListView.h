#pragma once

#include "engine/widgets/WidgetPart.h"
#include "engine/widgets/builder/Element.h"

#include <map>
#include <vector>

namespace Quarn::TouchFramework::Lists {

/// A drum of numbers: a few rows scroll over a longer list, flick with momentum and always come to rest on one
/// value, the selected one. The child "Content" takes the drags; rows are built from a template with one label.
class ListView final : public WidgetPart {
public:
    static constexpr float k_RelativeSnapDistanceTreshold = 0.1f;
    static constexpr float k_DefaultFontSize = 14.0f;
    static constexpr float k_DefaultSnapVelocityMultiplier = 8.0f;
    static constexpr float k_SnapDetectVelocityMultiplier = 2.4f;
    static constexpr float k_OutOfBoundsSnapVelocityMultiplier = 15.0f;
    static constexpr float k_defaultTextTint = 0.9f;
    static constexpr float k_FontSizeInterpolationRemap = 0.6f;
    static constexpr float k_Friction = 0.135f;

    explicit ListView(Ui::Element entryTemplate, int scrollEntryCount = 7);

    /// Values must be distinct; throws `std::invalid_argument` otherwise.
    void SetEntries(const std::vector<float>& entries);
    /// Throws `std::out_of_range` for an index that is not an entry's.
    void SetSelectedIndex(int index, bool shouldAnimate);
    /// Throws `std::logic_error` for a value that is not an entry.
    void SetSelectedValue(float value, bool shouldAnimate);
    int GetSelectedIndex() const;
    float GetSelectedValue() const { return m_SelectedValue; }
    float GetScrollPosition() const { return m_ScrollPosition; }
    void SetScrollPosition(float position);
    int GetCurrentScrollPositionIndex() const;
    void StopMovement() { m_Velocity = 0.0f; }
    void InterpolateToIndex(int index);

    Event<float> selectedValueChanged;
    Event<float> onScrollPositionChanged;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnable() override { Restyle(); }
    void OnDisable() override { Restyle(); }
    void OnScrollPositionChanged();
    void Restyle();
    int EntryCount() const { return static_cast<int>(m_IndexToValue.size()); }

    Ui::Element m_EntryTemplate;
    float m_SnapVelocity = k_DefaultSnapVelocityMultiplier;
    int m_ScrollEntryCount;
    std::vector<Handle<Widget>> m_ScrollListItems;
    std::vector<Handle<class Label>> m_ScrollListItemTextList;
    std::vector<float> m_IndexToValue;
    std::map<float, int> m_ValueToIndex;
    bool m_IsSnapping = false;
    bool m_IsDragging = false;
    float m_FirstSnapDirection = 0.0f;
    int m_TargetIndex = 0;
    float m_EntryHeight = 0.0f;
    float m_SelectedValue = 0.0f;
    float m_LastPointerPosition = 0.0f;
    float m_LastScrollPosition = 0.0f;
    float m_ScrollPosition = 0.0f;
    float m_Velocity = 0.0f;
    float m_Delta = 0.0f;
    Subscriptions m_Triggers;
};

/// Makes a passive list follow an active one while they are linked; unlinked, the passive one runs on its own.
class ListViewLinker final : public Component {
public:
    ListViewLinker(ListView& activeList, ListView& passiveList);

    bool isLinked() const { return m_IsLinked; }
    /// Raises `onLinkChanged`, even with the value it had.
    void SetLinked(bool linked);

    Event<bool> onLinkChanged;

private:
    void OnLinkChanged(bool linked);

    Handle<ListView> m_ActiveList;
    Handle<ListView> m_PassiveList;
    bool m_IsLinked = false;
    Subscription m_Selection;
    Subscription m_Mirror;
    Subscription m_Link;
};

} // namespace Quarn::TouchFramework::Lists
