#include "app/shell/debug/StatsDisplay.h"

#include "app/shell/debug/StatsInfoUIController.h"
#include "app/shell/quality/FrameCalculator.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

StatsDisplay::StatsDisplay(Label& maximum, Label& current, Label& minimum, int frameBufferCount, int targetFrameRate)
    : m_Texts{maximum, current, minimum},
      m_Rates(static_cast<std::size_t>(std::max(1, frameBufferCount)), 0.0f),
      m_TargetFrameRate(std::max(1, targetFrameRate)) {}

void StatsDisplay::OnUpdate() {
    AddFrame(GetScene().Time().unscaledDelta);
}

void StatsDisplay::AddFrame(float seconds) {
    const float rate = 1.0f / seconds;
    if (std::isfinite(rate) && rate > 0) {
        m_Rates[m_Next] = rate;
        m_Next = (m_Next + 1) % m_Rates.size();
    }
    int count = 0;
    float total = 0;
    float lowest = 0;
    float highest = 0;
    for (const float measured : m_Rates) {
        if (measured <= 0)
            continue;
        lowest = count == 0 ? measured : std::min(lowest, measured);
        highest = count == 0 ? measured : std::max(highest, measured);
        total += measured;
        ++count;
    }
    if (count == 0)
        return;
    const float figures[] = {highest, total / static_cast<float>(count), lowest};
    const Theme& theme = GetTheme();
    for (std::size_t index = 0; index < m_Texts.size(); ++index) {
        Label* text = m_Texts[index].Get();
        if (!text)
            continue;
        const int shown = ClampedFrameRate(figures[index]);
        text->SetText(TwoDigitTexts()[static_cast<std::size_t>(shown)]);
        const float share = static_cast<float>(shown) / static_cast<float>(m_TargetFrameRate);
        text->SetColor(share < 1.0f / 3 ? theme.danger : share < 2.0f / 3 ? theme.warning : theme.text);
    }
}

} // namespace Quarn
