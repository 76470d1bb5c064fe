/*
 * Puts the sun study on the light's own object, and the selection and measure controllers on child
 * objects of this component. The constructor creates them all and sets the material for the dimmed
 * layer. The sun study starts from today's local date, and OnStart then hands it the sun data held
 * in the store.
 */
#include "review_tools/ReviewTools.h"

#include "app/state/UIStateManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Platform.h"
#include "review_tools/measure/UIMeasureToolController.h"
#include "review_tools/measure/VRMeasureToolController.h"
#include "review_tools/selection/UISelectionControllerForward.h"
#include "review_tools/sun/SunStudy.h"
#include "streaming/nodes/metadata/FilterLayers.h"

namespace Quarn {
namespace {

// Returns the local calendar date and writes the offset in hours to utcOffsetHours. The offset is
// added before the split into year, month and day, so the day can differ from the UTC one: with
// 7200 seconds, 23:00 UTC on 31 May gives 1 June and an offset of 2.
SunStudy::Date Today(const UIStateManager& store, float& utcOffsetHours) {
    const auto& time = *store.Services().time;
    const DateTime now = time.UtcNow();
    const Duration offset = time.UtcOffset(now);
    utcOffsetHours = static_cast<float>(ToSeconds(offset) / 3600);
    const CivilTime local = (now + offset).ToCivil();
    return {local.year, local.month, local.day};
}

} // namespace

ReviewTools::ReviewTools(UIStateManager& store, Light& sun, const Platform& platform)
    : m_Store(store),
      m_Geocoding(std::make_shared<SunStudyGeocoding>(platform.http, platform.preferences,
                                                      platform.settings.geocodingAddress)) {
    float utcOffset = 0;
    const SunStudy::Date today = Today(store, utcOffset);
    m_Sun = sun.Owner().Add<SunStudy>(today, utcOffset, m_Geocoding);
    m_Sun->ApplyDimming = true;
    m_Sun->PlacementMode = SunPlacementMode::Geographical;
    m_SunHook = store.Hooks().sunStudy.Attach(*m_Sun);
    m_Selection = Owner().CreateChild("Selection").Add<UISelectionControllerForward>(store);
    m_MeasureTool = Owner().CreateChild("Measure Tool").Add<UIMeasureToolController>(store);
    // Shares the object of the UI measure controller and takes a reference to it, so it has to be
    // added second.
    m_MeasureTool->Owner().Add<VRMeasureToolController>(*m_MeasureTool, store);

    MaterialPtr dimmed = Material::Create("Unlit/Transparent");
    dimmed->SetColor("_Color", {0.5f, 0.5f, 0.5f, k_DimmedAlpha});
    dimmed->SetFloat("_Shading", 1);
    // Replaces any material already set for this scene's Others layer.
    GetScene().System<RenderSettings>().layerMaterials[FilterLayers::Others(GetScene())] = std::move(dimmed);
}

ReviewTools::~ReviewTools() = default;

void ReviewTools::OnStart() {
    // The record's sun stands from the first frame, before anyone turns a dial.
    if (m_Sun)
        m_Sun->SetSunStudyData(m_Store.stateData().sunStudyData);
}

} // namespace Quarn
