#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Quarn {

class Light;
class SunStudy;
class SunStudyGeocoding;
class UIMeasureToolController;
class UISelectionControllerForward;
class UIStateManager;
struct Platform;

/// The review tools of a viewer: selection with its outlines, the measure tool, the sun study on the sun's light,
/// and the look of dimmed objects. Its object holds the tools; the sun study goes on the light.
class ReviewTools final : public Component {
public:
    /// Objects that a highlight dims are drawn in this grey, and hide nothing behind them.
    static constexpr float k_DimmedAlpha = 0.15f;

    ReviewTools(UIStateManager& store, Light& sun, const Platform& platform);
    ~ReviewTools() override;

    SunStudy& Sun() const { return *m_Sun; }
    UISelectionControllerForward& Selection() const { return *m_Selection; }
    UIMeasureToolController& MeasureTool() const { return *m_MeasureTool; }
    /// Keeps the wiring of the tools' buttons as long as the tools.
    void Keep(Subscription subscription) { m_Wiring += std::move(subscription); }

private:
    void OnStart() override;

    UIStateManager& m_Store;
    std::shared_ptr<SunStudyGeocoding> m_Geocoding;
    Handle<SunStudy> m_Sun;
    Handle<UISelectionControllerForward> m_Selection;
    Handle<UIMeasureToolController> m_MeasureTool;
    Subscription m_SunHook;
    Subscriptions m_Wiring;
};

} // namespace Quarn
