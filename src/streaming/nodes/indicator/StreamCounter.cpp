#include "streaming/nodes/indicator/StreamCounter.h"

namespace Quarn {

void StreamCounter::ResetCounts() {
    m_Counts = {};
    m_Settings.onAddedCountModified.Raise("0");
    m_Settings.onChangedCountModified.Raise("0");
    m_Settings.onRemovedCountModified.Raise("0");
}

void StreamCounter::OnStreamEvent(StreamEvent event) {
    switch (event) {
    case StreamEvent::Added:
        m_Settings.onAddedCountModified.Raise(std::to_string(++m_Counts.addedCount));
        break;
    case StreamEvent::Changed:
        m_Settings.onChangedCountModified.Raise(std::to_string(++m_Counts.changedCount));
        break;
    case StreamEvent::Removed:
        m_Settings.onRemovedCountModified.Raise(std::to_string(++m_Counts.removedCount));
        break;
    }
}

} // namespace Quarn
