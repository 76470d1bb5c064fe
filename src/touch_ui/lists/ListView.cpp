/*
 * Scrolls a list of numbers through a fixed set of reused rows and settles on the nearest entry; a
 * linker can make a second list follow the first. Drag events only record movement, which OnUpdate
 * applies and turns into velocity; after the release, friction slows the list until a snap takes
 * over. Entry i rests at scroll position i times the row height. SetScrollPosition lays the rows
 * out again and tells listeners, while SetSelectedIndex records the value and announces it. Rows
 * exist only from OnStart on.
 */
#include "touch_ui/lists/ListView.h"

#include "engine/widgets/Label.h"
#include "touch_ui/UIConfig.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Quarn::TouchFramework::Lists {
namespace {

constexpr float k_Tiny = std::numeric_limits<float>::denorm_min();

// Zero counts as positive, so the result is never 0.
float SignOf(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Only values from 1 up lose their decimals: 12.4 shows as 12, 0.5 as 0.50 and -3 as -3.00.
std::string Format(float value) {
    return value >= 1.0f ? fmt::format("{:.0f}", value) : fmt::format("{:.2f}", value);
}

} // namespace

ListView::ListView(Ui::Element entryTemplate, int scrollEntryCount)
    : m_EntryTemplate(std::move(entryTemplate)), m_ScrollEntryCount(std::max(1, scrollEntryCount)) {
    // The child "Content" must exist, as it is dereferenced here and again in OnStart.
    Widget& content = *GetWidget().Find("Content");
    m_Triggers += content.On(PointerAction::BeginDrag).Subscribe([this](const PointerEvent& event) {
        if (!IsEnabled())
            return;
        m_IsDragging = true;
        m_LastPointerPosition = event.position.y;
        // Taking hold of the list stops a glide that is still running.
        m_Velocity = 0.0f;
    });
    m_Triggers += content.On(PointerAction::Drag).Subscribe([this](const PointerEvent& event) {
        if (!IsEnabled())
            return;
        m_Delta = event.position.y - m_LastPointerPosition;
        m_LastPointerPosition = event.position.y;
    });
    m_Triggers += content.On(PointerAction::EndDrag).Subscribe([this](const PointerEvent&) {
        if (!IsEnabled())
            return;
        m_IsDragging = false;
        m_Delta = 0.0f;
    });
}

void ListView::SetEntries(const std::vector<float>& entries) {
    // Built aside, so a duplicate throws before the old entries are touched. Values must be unique
    // because GetSelectedIndex finds the index by value.
    std::map<float, int> valueToIndex;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!valueToIndex.emplace(entries[i], static_cast<int>(i)).second)
            throw std::invalid_argument(fmt::format("The value {} is in the entries twice.", entries[i]));
    }
    // Only the lookups change here. The rows keep their old text until the scroll position next
    // changes.
    m_IndexToValue = entries;
    m_ValueToIndex = std::move(valueToIndex);
}

void ListView::OnStart() {
    Widget& content = *GetWidget().Find("Content");
    for (int i = 0; i < m_ScrollEntryCount; ++i) {
        Widget& row = m_EntryTemplate.Build(content);
        row.SetAnchoredPosition({row.AnchoredPosition().x, 0.0f});
        m_ScrollListItems.emplace_back(&row);
        m_ScrollListItemTextList.emplace_back(row.Owner().FindInChildren<Label>(Inactive::Include));
    }
    m_EntryHeight = m_ScrollListItems.front()->Size().y;
    // An impossible position, so that the first SetScrollPosition(0) counts as a change and lays
    // out the rows.
    m_ScrollPosition = std::numeric_limits<float>::max();
    if (EntryCount() > 0)
        SetSelectedIndex(0, false);
}

void ListView::SetSelectedIndex(int index, bool shouldAnimate) {
    if (index < 0 || index >= EntryCount())
        throw std::out_of_range(fmt::format("Passed index is out of supported range [0, {0}].", EntryCount() - 1));
    // Stored before the event, so a listener that asks for GetSelectedIndex gets the new index, as
    // ListViewLinker does. The scroll position is still the old one at that point.
    m_SelectedValue = m_IndexToValue[static_cast<std::size_t>(index)];
    selectedValueChanged.Raise(m_SelectedValue);
    m_TargetIndex = index;
    if (shouldAnimate)
        InterpolateToIndex(index);
    else
        SetScrollPosition(m_EntryHeight * static_cast<float>(index));
}

void ListView::SetSelectedValue(float value, bool shouldAnimate) {
    for (int i = 0; i < EntryCount(); ++i) {
        if (std::abs(m_IndexToValue[static_cast<std::size_t>(i)] - value) <= k_Tiny) {
            SetSelectedIndex(i, shouldAnimate);
            return;
        }
    }
    throw std::logic_error(fmt::format("Value {0} is not available in the current set of entries.", value));
}

int ListView::GetSelectedIndex() const {
    const auto found = m_ValueToIndex.find(m_SelectedValue);
    // -1 when the selected value is not among the entries, for example after SetEntries replaced
    // them.
    return found == m_ValueToIndex.end() ? -1 : found->second;
}

void ListView::SetScrollPosition(float position) {
    if (std::abs(position - m_ScrollPosition) <= k_Tiny)
        return;
    m_ScrollPosition = position;
    // The rows move before listeners hear of it, so they find the layout already up to date.
    OnScrollPositionChanged();
    onScrollPositionChanged.Raise(position);
}

int ListView::GetCurrentScrollPositionIndex() const {
    if (m_EntryHeight <= 0.0f || EntryCount() == 0)
        return 0;
    // Clamped as a float first: the position may be as large as a float goes.
    const float rows = std::floor((m_ScrollPosition + m_EntryHeight / 2) / m_EntryHeight);
    return static_cast<int>(std::clamp(std::isfinite(rows) ? rows : 0.0f, 0.0f, static_cast<float>(EntryCount() - 1)));
}

void ListView::OnScrollPositionChanged() {
    const int current = GetCurrentScrollPositionIndex();
    // The row at index half - 1 is the middle one and shows the current entry. Rows do not travel
    // with the list: they shift by the remainder and change their text. With 5 rows 40 high at
    // position 90, the current entry is 2, row 2 shows it at y 10, and row 0 shows entry 0 at y
    // 90.
    const int half = static_cast<int>(std::ceil(m_ScrollEntryCount * 0.5f));
    const float h = m_EntryHeight;
    for (std::size_t i = 0; i < m_ScrollListItems.size(); ++i) {
        const int row = static_cast<int>(i);
        Widget& item = *m_ScrollListItems[i];
        item.SetAnchoredPosition(
            {item.AnchoredPosition().x,
             h * static_cast<float>(half - 1 - row) - h * static_cast<float>(current) +
                 (std::isfinite(m_ScrollPosition) && std::abs(m_ScrollPosition) < 1e30f ? m_ScrollPosition : 0.0f)});
        // Runs below 0 or past the last entry near the ends of the list; such rows are blank.
        const int entry = current + 1 - half + row;
        if (Label* text = m_ScrollListItemTextList[i].Get()) {
            text->SetText(entry >= 0 && entry < EntryCount() ? Format(m_IndexToValue[static_cast<std::size_t>(entry)])
                                                             : std::string());
        }
    }
    Restyle();
}

void ListView::Restyle() {
    const float h = m_EntryHeight;
    for (std::size_t i = 0; i < m_ScrollListItems.size(); ++i) {
        Label* text = m_ScrollListItemTextList[i].Get();
        if (!text || !m_ScrollListItems[i] || h <= 0.0f)
            continue;
        const float y = m_ScrollListItems[i]->AnchoredPosition().y;
        // 1 in the middle, falling to 0 at half the visible height: with 5 rows 40 high, a row at
        // y 40 gets 0.6.
        const float t = 1.0f - std::abs(y / (static_cast<float>(m_ScrollEntryCount) * h * 0.5f));
        text->SetFontSize(Lerp(k_FontSizeInterpolationRemap, 1.0f, t) * k_DefaultFontSize);
        const float a = std::abs(t) * k_defaultTextTint;
        text->SetColor((IsEnabled() ? k_White : UIConfig::propertyTextInactiveColor) * a);
    }
}

void ListView::InterpolateToIndex(int index) {
    const float h = m_EntryHeight;
    if (h == 0.0f)
        return;
    // The distance to the target in rows, positive towards higher indices. A resting list comes
    // here from OnUpdate every frame, and without the return below it would announce its selection
    // each time.
    const float d = static_cast<float>(index) - m_ScrollPosition / h;
    // Resting on the index already: there is nothing to move, and nothing new to announce.
    if (!m_IsSnapping && d == 0.0f && GetSelectedIndex() == index)
        return;
    m_TargetIndex = index;
    if (!m_IsSnapping) {
        // Kept for the whole snap: a later change of sign means the target was passed.
        m_FirstSnapDirection = SignOf(d);
        m_IsSnapping = true;
    }
    // The base speed plus a part that grows with the square of the distance: 3 rows of 40 add 360.
    m_Velocity = (m_SnapVelocity + d * d * h) * SignOf(d);
    if (std::abs(d) < k_RelativeSnapDistanceTreshold || SignOf(d) != m_FirstSnapDirection) {
        m_Velocity = 0.0f;
        m_IsSnapping = false;
        // Puts the list exactly on the entry. Passing false matters, as true would lead straight
        // back here.
        SetSelectedIndex(index, false);
    }
}

void ListView::OnUpdate() {
    const float h = m_EntryHeight;
    const int n = EntryCount();
    if (n == 0 || h <= 0.0f)
        return;
    // The limits lie half a row beyond the first and last entries: with 10 rows of 40, the last
    // rests at 360 and the limit is 380. The snap speed is set before the call because
    // InterpolateToIndex reads it.
    if (!m_IsDragging && m_ScrollPosition < -h / 2) {
        m_SnapVelocity = k_OutOfBoundsSnapVelocityMultiplier * h;
        InterpolateToIndex(0);
    } else if (!m_IsDragging && m_ScrollPosition > h * (static_cast<float>(n) - 0.5f)) {
        m_SnapVelocity = k_OutOfBoundsSnapVelocityMultiplier * h;
        InterpolateToIndex(n - 1);
    } else {
        m_SnapVelocity = k_DefaultSnapVelocityMultiplier * h;
    }
    // A snap under way is carried on; otherwise one starts once the glide is slow enough.
    if (!m_IsDragging) {
        if (m_IsSnapping)
            InterpolateToIndex(m_TargetIndex);
        else if (std::abs(m_Velocity) <= k_SnapDetectVelocityMultiplier * h)
            InterpolateToIndex(GetCurrentScrollPositionIndex());
    }
    if (std::abs(m_Delta) > k_Tiny)
        SetScrollPosition(m_ScrollPosition + m_Delta);
    const float dt = Time().unscaledDelta;
    if (dt > 0.0f) {
        if (m_IsDragging) {
            // Smooths the speed of the drag, which becomes the glide after release: a frame of
            // 0.02 seconds takes over a fifth of the newest speed.
            m_Velocity = Lerp(m_Velocity, (m_ScrollPosition - m_LastScrollPosition) / dt, dt * 10);
        } else if (std::abs(m_Velocity) > k_Tiny) {
            // The factor is what remains after one second. As a power of the frame time it slows
            // the list equally at any frame rate.
            m_Velocity *= std::pow(k_Friction, dt);
            if (std::abs(m_Velocity) < 1.0f)
                m_Velocity = 0.0f;
            SetScrollPosition(m_ScrollPosition + dt * m_Velocity);
        }
    }
    m_LastScrollPosition = m_ScrollPosition;
    // Cleared once applied, or a pointer held still would go on scrolling the list.
    m_Delta = 0.0f;
}

// The selection listener lives as long as the linker and checks the link itself, whereas scroll
// positions are mirrored only after SetLinked(true).
ListViewLinker::ListViewLinker(ListView& activeList, ListView& passiveList)
    : m_ActiveList(&activeList), m_PassiveList(&passiveList) {
    m_PassiveList->SetEnabled(!m_IsLinked);
    m_Selection = activeList.selectedValueChanged.Subscribe([this](float) {
        if (m_IsLinked && m_ActiveList && m_PassiveList && m_ActiveList->GetSelectedIndex() >= 0)
            m_PassiveList->SetSelectedIndex(m_ActiveList->GetSelectedIndex(), false);
    });
    m_Link = onLinkChanged.Subscribe([this](bool linked) { OnLinkChanged(linked); });
}

void ListViewLinker::SetLinked(bool linked) {
    // Set before the event, since the selection listener reads it. The linker hears the event
    // through its own subscription, which runs OnLinkChanged.
    m_IsLinked = linked;
    onLinkChanged.Raise(linked);
}

void ListViewLinker::OnLinkChanged(bool linked) {
    if (linked) {
        // Subscribed before the selection is copied, so from here on the passive list follows each
        // scroll of the active one.
        m_Mirror = m_ActiveList->onScrollPositionChanged.Subscribe([this](float position) {
            if (m_PassiveList)
                m_PassiveList->SetScrollPosition(position);
        });
        if (m_ActiveList->GetSelectedIndex() >= 0)
            m_PassiveList->SetSelectedIndex(m_ActiveList->GetSelectedIndex(), false);
    } else {
        m_Mirror = {};
        // The mirror may have left the passive list between two rows, so it is sent to the nearest
        // one.
        m_PassiveList->InterpolateToIndex(m_PassiveList->GetCurrentScrollPositionIndex());
    }
    m_PassiveList->SetEnabled(!linked);
}

} // namespace Quarn::TouchFramework::Lists
