/*
 * Ties a dial of list positions to the model scale in the store. A turn of the dial is rounded to
 * an index and dispatched as a scale; the store's change then comes back through OnStateChanged,
 * which sets the dial and the text. The reset button takes the same route, so it does not move the
 * dial itself. The label functions translate dial positions to text through the same list of
 * scales.
 */
#include "navigation/ar/ARScaleRadialUIController.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/controls/Button.h"
#include "navigation/ar/ARModeUIController.h"
#include "touch_ui/dial/DialControl.h"

#include <fmt/format.h>

#include <cmath>

namespace Quarn {
namespace {

// A position is rounded to its nearest entry: 11.4 gives entry 11, "1 : 5000", while 11.5 rounds
// to 12 and gives an empty label. The range is checked before the cast, since a negative index
// would turn into a huge unsigned one.
std::string LabelAt(float value) {
    const long index = std::lround(value);
    if (index < 0 || index >= ARScaleRadialUIController::m_NumScales)
        return {};
    return ARScaleRadialUIController::Text(ARModeUIController::k_Scales[static_cast<size_t>(index)]);
}

} // namespace

std::string ARLabelConverter::ConvertSelectedValLabel(float value, bool) const {
    return LabelAt(value);
}

std::string ARLabelConverter::ConvertTickLabels(float value) const {
    return LabelAt(value);
}

int ARScaleRadialUIController::IndexOf(ArchitectureScale scale) {
    for (int index = 0; index < m_NumScales; ++index) {
        if (ARModeUIController::k_Scales[index] == scale)
            return index;
    }
    return -1;
}

std::string ARScaleRadialUIController::Text(ArchitectureScale scale) {
    // The enum's numeric value is the N of the scale, so no table of names is needed.
    return fmt::format("1 : {}", static_cast<int>(scale));
}

ARScaleRadialUIController::ARScaleRadialUIController(DialControl& dial, Button& mainButton, Button& resetButton,
                                                     Label& scaleText)
    : m_ScaleDialControl(&dial), m_MainButton(&mainButton), m_ResetButton(&resetButton), m_ARScaleText(&scaleText) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
}

void ARScaleRadialUIController::OnStart() {
    m_Subscriptions += m_ScaleDialControl->onSelectedValueChanged.Subscribe([this](float v) { OnDialValueChanged(v); });
    m_Subscriptions +=
        m_ResetButton->clicked.Subscribe([this] { Dispatcher::Dispatch(ActionTypes::SetModelScale, m_DefaultScale); });
    m_Subscriptions +=
        m_MainButton->clicked.Subscribe([] { Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, m_previousToolbar); });
    m_ScaleDialControl->SetLabelConverter(m_LabelConverter);
    // Positions count from 0, so the last of the 12 scales sits at 11.
    m_ScaleDialControl->SetMaximumValue(m_NumScales - 1);
    m_ScaleDialControl->SetSelectedValue(static_cast<float>(IndexOf(m_DefaultScale)));
    const UIStateData& state = UIStateManager::current().stateData();
    m_ARScaleText->SetText(Text(state.modelScale));
    OnStateChanged(state);
}

void ARScaleRadialUIController::OnStateChanged(const UIStateData& state) {
    if (m_CurrentScale != state.modelScale) {
        // A scale that is not in the list has no position: the dial stays where it is, while the
        // text below still shows the true scale.
        if (const int index = IndexOf(state.modelScale); index >= 0 && m_ScaleDialControl)
            m_ScaleDialControl->SetSelectedValue(static_cast<float>(index));
        if (m_ARScaleText)
            m_ARScaleText->SetText(Text(state.modelScale));
        m_CurrentScale = state.modelScale;
    }
    // The cached flag starts empty, so the first state is applied even when it says false.
    if (m_ShowScaleReference != state.navigationState.showScaleReference) {
        m_ShowScaleReference = state.navigationState.showScaleReference;
        if (m_ARScaleText)
            m_ARScaleText->Owner().SetActive(*m_ShowScaleReference);
    }
}

int ARScaleRadialUIController::IndexAt(float dialValue) {
    // The default rounding of the floating-point unit takes a half to the even neighbour.
    const float index = std::nearbyint(dialValue);
    // Traced: 2.5 gives 2, 3.5 gives 4, and 11.5 rounds to 12 and gives -1. The cast comes after
    // the range check, so a value too large for an int is never converted, and NaN fails both
    // comparisons and gives -1.
    return index >= 0 && index < m_NumScales ? static_cast<int>(index) : -1;
}

void ARScaleRadialUIController::OnDialValueChanged(float value) {
    if (const int index = IndexAt(value); index >= 0)
        Dispatcher::Dispatch(ActionTypes::SetModelScale, ARModeUIController::k_Scales[index]);
}

} // namespace Quarn
