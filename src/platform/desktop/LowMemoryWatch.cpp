/*
 * Compares available with installed memory at each poll, using a higher bar for recovery so that a
 * figure wavering around one limit does not repeat the notice.
 */
#include "platform/desktop/LowMemoryWatch.h"

#include <utility>

namespace Quarn {

namespace {

constexpr std::int64_t k_LowPercent = 5;
constexpr std::int64_t k_RecoveredPercent = 10;

} // namespace

void LowMemoryWatch::Poll(ApplicationEvents& events) {
    const MemoryFigures figures = m_Memory->Read();
    // With 16000 installed, memory becomes low below 800 and stays so until 1600 are available.
    const bool isLow = figures.available * 100 < figures.installed * (m_IsLow ? k_RecoveredPercent : k_LowPercent);
    if (!std::exchange(m_IsLow, isLow) && isLow)
        events.lowMemory.Raise();
}

} // namespace Quarn
