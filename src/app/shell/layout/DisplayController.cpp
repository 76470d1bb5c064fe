/*
 * Polls the screen size and, once it has changed enough, derives density, device type and scale
 * from it and passes them to listeners and the store. The canvas isn't scaled at that point: the
 * scale comes back with the store's state change, and the constructor's subscription applies it.
 */
#include "app/shell/layout/DisplayController.h"

#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "engine/ScreenFacts.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"

namespace Quarn {

// Each step feeds the next: density decides the type, and both decide the scale. A 2000 by 1000
// screen at scale 2 is qualified as 1000 by 500.
DisplayData DisplayController::Measure(Vec2 size, float reportedDpi, const DeviceFacts& device) {
    const float dpi = UIUtils::GetScreenDpi(reportedDpi, device);
    const DisplayType type = UIUtils::GetDeviceType(size.x, size.y, dpi, device);
    const float scale = UIUtils::GetScaleFactor(size.y, dpi, type);
    const Vec2 scaled = size / scale;
    return {.screenSize = size,
            .scaledScreenSize = scaled,
            .screenSizeQualifier = UIUtils::QualifyScreenSize(scaled),
            .targetDpi = UIUtils::GetTargetDpi(dpi, type),
            .dpi = dpi,
            .scaleFactor = scale,
            .displayType = type};
}

DisplayController::DisplayController(Canvas& canvas, DeviceFacts device)
    : m_Canvas(canvas), m_Device(std::move(device)) {
    m_State = UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        const float scale = state.display.scaleFactor;
        if (scale > 0 && scale != m_CurrentScaleFactor) {
            m_CurrentScaleFactor = scale;
            if (Canvas* target = m_Canvas.Get())
                target->SetScale(scale);
        }
    });
}

void DisplayController::OnUpdate() {
    // Measured once a store can take the figures, so that its first record holds them.
    if (!UIStateManager::HasCurrent())
        return;
    const Vec2 size(GetScene().System<RenderSettings>().screenSize);
    // Compared with the last measured size, not the last frame's, so small steps add up: from
    // 1000, a width of 1006 is ignored and 1012 is measured.
    if (std::abs(size.x - m_UnscaledScreenSize.x) <= k_Tolerance &&
        std::abs(size.y - m_UnscaledScreenSize.y) <= k_Tolerance)
        return;
    m_UnscaledScreenSize = size;
    const ScreenFacts* facts = GetScene().FindSystem<ScreenFacts>();
    const DisplayData display = Measure(size, facts ? facts->dpi : 0.0f, m_Device);
    OnDisplayChanged.Raise(display);
    UIStateManager::current().UpdateDisplayData(display);
}

} // namespace Quarn
