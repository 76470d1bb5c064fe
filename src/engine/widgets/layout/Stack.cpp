/*
 * Sizes and places children in one line in three passes: widths first, then the heights wanted at
 * those widths, then positions. Both `ContentHeight` and `Arrange` go through `Measure`, so a
 * stack measures itself by the same widths that it later places. Sizes travel in `Slot`s, whose
 * `size` is indexed by axis, 0 for x and 1 for y, which lets one code path serve rows and columns.
 */
#include "engine/widgets/layout/Stack.h"

namespace Quarn {
namespace {

/// The share of the spare room that goes before what is aligned.
float LeadOf(StackAlign align) {
    return align == StackAlign::Center ? 0.5f : align == StackAlign::End ? 1.0f : 0.0f;
}

// The minimum is applied last, so it wins where the two limits contradict each other.
float WithinRules(const Widget& widget, int axis, float length) {
    return std::max(std::min(length, widget.Rules().max[axis]), widget.Rules().min[axis]);
}

} // namespace

void Stack::SetStyle(const StackStyle& style) {
    // The new style is stored either way; only a real difference costs a layout.
    if (std::exchange(m_Style, style) != style)
        GetWidget().InvalidateLayout();
}

float Stack::ContentWidth() {
    std::vector<Slot> slots;
    float widest = 0.0f;
    for (Widget* item : Items()) {
        slots.push_back({item, {item->PreferredWidth(), 0.0f}});
        widest = std::max(widest, item->PreferredWidth());
    }
    return (IsRow() ? WantedLength(slots) : widest) + m_Style.padding.Total().x;
}

float Stack::ContentHeight(float width) {
    const std::vector<Slot> slots = Measure(width - m_Style.padding.Total().x);
    float tallest = 0.0f;
    for (const Slot& slot : slots)
        tallest = std::max(tallest, slot.size.y);
    return (IsRow() ? tallest : WantedLength(slots)) + m_Style.padding.Total().y;
}

void Stack::Arrange(const Rect& area) {
    const Vec2 room = area.Size() - m_Style.padding.Total();
    std::vector<Slot> slots = Measure(room.x);
    // A row has shared its widths in `Measure`, since heights depend on them. A column can share
    // only now, when the height is known.
    if (!IsRow())
        Share(slots, room.y);

    const int along = Axis();
    const int across = 1 - along;
    const Vec2 topLeft(area.min.x + m_Style.padding.left, area.max.y - m_Style.padding.top);
    Vec2 offset{}; // Rightward and downward.
    // Zero once an item has grown to fill the room, so `along` shows only when there is spare
    // length.
    offset[along] = (room[along] - LengthOf(slots)) * LeadOf(m_Style.along);
    for (Slot& slot : slots) {
        if (IsRow())
            slot.size.y = BreadthOf(*slot.widget, slot.size.y, room.y);
        offset[across] = (room[across] - slot.size[across]) * LeadOf(m_Style.across);
        // Offsets run downward while y runs upward, and a rectangle starts at its bottom. An item
        // 20 high centered in 40 gets offset 10, so its bottom lies 30 below the top.
        slot.widget->Place(Rect::FromSize(topLeft + Vec2(offset.x, -offset.y - slot.size.y), slot.size));
        offset[along] += slot.size[along] + m_Style.gap;
    }
}

/// Settles the widths, and gives each item the height that it would like at its width.
std::vector<Stack::Slot> Stack::Measure(float innerWidth) const {
    std::vector<Slot> slots;
    for (Widget* item : Items()) {
        const float preferred = item->PreferredWidth();
        slots.push_back({item, {IsRow() ? preferred : BreadthOf(*item, preferred, innerWidth), 0.0f}});
    }
    if (IsRow())
        Share(slots, innerWidth);
    for (Slot& slot : slots)
        slot.size.y = slot.widget->PreferredHeight(slot.size.x);
    return slots;
}

float Stack::BreadthOf(const Widget& item, float preferred, float room) const {
    const int across = 1 - Axis();
    if (!item.FitsContent(across))
        return preferred;
    // Without stretching, an item is cut to the room, but its own minimum may still push it
    // beyond.
    return WithinRules(item, across, m_Style.across == StackAlign::Stretch ? room : std::min(preferred, room));
}

/// Divides what the other items leave among those that grow. One that meets its limit leaves the rest to the others.
void Stack::Share(std::vector<Slot>& slots, float length) const {
    const int axis = Axis();
    std::vector<Slot*> growing;
    for (Slot& slot : slots) {
        if (slot.widget->Rules().grow > 0.0f) {
            // Emptied first, so that `LengthOf` counts just the gaps, the fixed items and those
            // already settled.
            slot.size[axis] = 0.0f;
            growing.push_back(&slot);
        }
    }
    while (!growing.empty()) {
        float shares = 0.0f;
        for (const Slot* slot : growing)
            shares += slot->widget->Rules().grow;
        const float perShare = (length - LengthOf(slots)) / shares;
        const auto fairLength = [&](const Slot* slot) { return slot->widget->Rules().grow * perShare; };
        const auto limited = std::ranges::find_if(growing, [&](const Slot* slot) {
            return WithinRules(*slot->widget, axis, fairLength(slot)) != fairLength(slot);
        });
        // One item is settled each round, so the loop ends. Limited ones go first, because what
        // they take or leave alters the share of the rest.
        const auto next = limited != growing.end() ? limited : growing.begin();
        (*next)->size[axis] = WithinRules(*(*next)->widget, axis, fairLength(*next));
        growing.erase(next);
    }
}

/// The length at which every item, after sharing, has at least the length in its slot.
float Stack::WantedLength(const std::vector<Slot>& slots) const {
    float length = LengthOf(slots);
    float shares = 0.0f;
    float perShare = 0.0f;
    for (const Slot& slot : slots) {
        if (const float grow = slot.widget->Rules().grow; grow > 0.0f && slot.size[Axis()] > 0.0f) {
            length -= slot.size[Axis()];
            shares += grow;
            // The neediest item sets the share. With grow 1 wanting 30 and grow 2 wanting 80, a
            // share is 40, and the two ask for 120 together.
            perShare = std::max(perShare, slot.size[Axis()] / grow);
        }
    }
    return length + shares * perShare;
}

float Stack::LengthOf(const std::vector<Slot>& slots) const {
    // Starts one gap short, so three items of 10 with gaps of 5 make 40, not 45.
    float length = slots.empty() ? 0.0f : -m_Style.gap;
    for (const Slot& slot : slots)
        length += slot.size[Axis()] + m_Style.gap;
    return length;
}

} // namespace Quarn
