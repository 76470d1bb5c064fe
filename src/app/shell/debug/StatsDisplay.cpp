/*
 * Feeds each frame's length into a ring of rates and writes the resulting figures to three labels.
 * It measures for itself and does not use the store. Unscaled time is used, so slowing or pausing
 * the scene's time does not distort the rates.
 */
#include "app/shell/debug/StatsDisplay.h"

#include "app/shell/debug/StatsInfoUIController.h"
#include "app/shell/quality/FrameCalculator.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

// A target of at least 1 keeps the division in AddFrame from dividing by zero.
StatsDisplay::StatsDisplay(Label& maximum, Label& current, Label& minimum, int frameBufferCount, int targetFrameRate)
    : m_Texts{maximum, current, minimum}, m_Rates(frameBufferCount), m_TargetFrameRate(std::max(1, targetFrameRate)) {}

void StatsDisplay::OnUpdate() {
    AddFrame(GetScene().Time().unscaledDelta);
}

void StatsDisplay::AddFrame(float seconds) {
    m_Rates.Add(seconds);
    const auto measured = m_Rates.Read();
    if (!measured)
        return;
    // The order has to match m_Texts: maximum, current, minimum.
    const float figures[] = {measured->highest, measured->average, measured->lowest};
    const Theme& theme = GetTheme();
    for (std::size_t index = 0; index < m_Texts.size(); ++index) {
        Label* text = m_Texts[index].Get();
        if (!text)
            continue;
        const int shown = ClampedFrameRate(figures[index]);
        text->SetText(TwoDigitTexts()[static_cast<std::size_t>(shown)]);
        // With a target of 60, 19 is shown in the danger colour, 20 to 39 in the warning colour
        // and 40 upwards in the normal one.
        const float share = static_cast<float>(shown) / static_cast<float>(m_TargetFrameRate);
        text->SetColor(share < 1.0f / 3 ? theme.danger : share < 2.0f / 3 ? theme.warning : theme.text);
    }
}

} // namespace Quarn
