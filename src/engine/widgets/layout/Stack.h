#pragma once

#include "engine/widgets/layout/Layout.h"

namespace Quarn {

enum class StackDirection { Row, Column };

/// `Start` is the left or the top. `Stretch` applies across a stack, to children that fit their content that way.
enum class StackAlign { Start, Center, End, Stretch };

struct StackStyle {
    StackDirection direction = StackDirection::Column;
    Insets padding{};
    float gap = 0.0f;
    /// Where the children gather when none of them grows.
    StackAlign along = StackAlign::Start;
    StackAlign across = StackAlign::Stretch;

    bool operator==(const StackStyle&) const = default;
};

/// Lines children up from left to right, or from top to bottom.
class Stack final : public Layout {
public:
    explicit Stack(const StackStyle& style = {}) : m_Style(style) {}

    const StackStyle& Style() const { return m_Style; }
    void SetStyle(const StackStyle& style);

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange(const Rect& area) override;

private:
    struct Slot {
        Widget* widget;
        Vec2 size;
    };

    bool IsRow() const { return m_Style.direction == StackDirection::Row; }
    int Axis() const { return IsRow() ? 0 : 1; }
    std::vector<Slot> Measure(float innerWidth) const;
    float BreadthOf(const Widget& item, float preferred, float room) const;
    void Share(std::vector<Slot>& slots, float length) const;
    float WantedLength(const std::vector<Slot>& slots) const;
    float LengthOf(const std::vector<Slot>& slots) const;

    StackStyle m_Style;
};

} // namespace Quarn
