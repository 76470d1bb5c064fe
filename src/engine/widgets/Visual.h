#pragma once

#include "core/Color.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class WidgetPainter;

/// Something drawn in a widget's rectangle, behind the widget's children. An object has at most one, and one that is
/// not enabled is neither drawn nor hit.
class Visual : public WidgetPart {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }

    /// Whether the pointer stops here, however transparent the colour. Pictures start with it on, labels off.
    bool TakesHits() const { return m_TakesHits; }
    void SetTakesHits(bool takesHits) { m_TakesHits = takesHits; }

    /// On a canvas in the world, whether the scene may hide this visual; none leaves it to the canvas.
    std::optional<bool> DepthTest() const { return m_DepthTest; }
    void SetDepthTest(std::optional<bool> tested) { m_DepthTest = tested; }

    /// The size that the content would like.
    virtual float ContentWidth() = 0;
    virtual float ContentHeight(float width) = 0;
    virtual void Paint(WidgetPainter& painter) = 0;

protected:
    Visual(Color color, bool takesHits) : m_Color(color), m_TakesHits(takesHits) {
        GetWidget().parts.visual = this;
        GetWidget().InvalidateLayout();
    }

private:
    Color m_Color;
    bool m_TakesHits;
    std::optional<bool> m_DepthTest;
};

} // namespace Quarn
