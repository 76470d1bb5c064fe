#pragma once

#include "engine/widgets/layout/Layout.h"

namespace Quarn {

/// Where a `RadialLayout` puts its children.
struct RadialArc {
    /// From the centre to each child's centre.
    float distance = 100;
    /// The spread of the angles is divided among all the children, the inactive ones too.
    float minAngle = 0;
    float maxAngle = 180;
    /// Of the first active child.
    float startAngle = 0;
};

/// Places the children of its widget on an arc about its centre, as the fan of navigation modes shows them. Angles are
/// in degrees, counter-clockwise from the right.
class RadialLayout final : public Layout {
public:
    explicit RadialLayout(RadialArc arc = {}) : m_Arc(arc) {}

    void SetArc(const RadialArc& arc);
    void Arrange(const Rect& area) override;

private:
    RadialArc m_Arc;
};

} // namespace Quarn
