#pragma once

#include "app/state/records/DisplayData.h"
#include "engine/scene/Component.h"
#include "platform/Platform.h"

namespace Quarn {

class Canvas;

/// Measures the screen, tells the store its size class and scale, and scales the interface's canvas by it.
class DisplayController final : public Component {
public:
    /// Changes of up to this many pixels are ignored.
    static constexpr float k_Tolerance = 10;

    /// The metrics of a screen of that size.
    static DisplayData Measure(Vec2 size, float reportedDpi, const DeviceFacts& device);

    DisplayController(Canvas& canvas, DeviceFacts device);

    Event<DisplayData> OnDisplayChanged;

private:
    void OnUpdate() override;

    Handle<Canvas> m_Canvas;
    DeviceFacts m_Device;
    Vec2 m_UnscaledScreenSize{0};
    float m_CurrentScaleFactor = 1;
    Subscription m_State;
};

} // namespace Quarn
