#pragma once

#include "core/Event.h"
#include "streaming/nodes/indicator/StreamCountData.h"
#include "streaming/pipeline/IMorvaneNode.h"
#include "syncmodel/stream/SyncedData.h"

#include <string>

namespace Quarn {

struct StreamCounterSettings {
    Event<std::string> onAddedCountModified;
    Event<std::string> onChangedCountModified;
    Event<std::string> onRemovedCountModified;
};

/// Counts the events of one pass of a stream, and publishes each count as text.
class StreamCounter final : public IMorvaneNodeProcessor {
public:
    explicit StreamCounter(const StreamCounterSettings& settings) : m_Settings(settings) {}

    void OnPipelineInitialized() override { ResetCounts(); }

    void ResetCounts();
    void OnStreamEvent(StreamEvent event);

private:
    const StreamCounterSettings& m_Settings;
    StreamCountData m_Counts;
};

} // namespace Quarn
