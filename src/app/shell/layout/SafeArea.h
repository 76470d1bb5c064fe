#pragma once

#include "core/Geometry.h"
#include "engine/widgets/WidgetPart.h"

#include <optional>

namespace Quarn {

/// Keeps its widget, stretched across the screen, clear of the notches at the left and right.
class LandscapeSafeArea final : public WidgetPart {
public:
    LandscapeSafeArea();

private:
    void OnUpdate() override;

    std::optional<Rect> m_LastSafeArea;
};

/// Reaches its background out under the cut-outs on the chosen sides, so that no bare screen shows there.
class UnsafeAreaFiller final : public WidgetPart {
public:
    enum Direction { Left = 1, Right = 2, Top = 4, Bottom = 8 };

    UnsafeAreaFiller(Widget& background, int directions);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Handle<Widget> m_Background;
    int m_Directions;
    Vec2 m_OffsetMin{0};
    Vec2 m_OffsetMax{0};
    bool m_UpdateRequired = false;
    std::optional<Rect> m_SafeArea;
};

} // namespace Quarn
