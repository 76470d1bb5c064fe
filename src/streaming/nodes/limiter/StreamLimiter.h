#pragma once

#include "streaming/nodes/limiter/StreamLimiterSettings.h"
#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"
#include "streaming/pipeline/StreamPorts.h"

#include <deque>
#include <unordered_map>

namespace Quarn {

/// Spreads a burst of instance events over several frames. Events that wait for the very same record are merged; a
/// newly fetched record is a different one even when it reads the same, which is how a rebuild gets through.
class StreamLimiter final : public MorvaneTaskNodeProcessor {
public:
    using Record = SyncedData<StreamInstance>;

    StreamLimiter(const StreamLimiterSettings& settings, const StreamInstanceOutput& output)
        : m_Settings(settings), m_StreamOutput(output) {}

    void OnPipelineShutdown() override;

    void OnStreamInstanceBegin();
    void OnStreamInstanceEvent(const Record& record, StreamEvent event);
    /// The end is passed on after the last event.
    void OnStreamInstanceEnd() { m_IsWaitingToFinish = true; }

private:
    struct RecordHash {
        size_t operator()(const Record& record) const { return std::hash<const void*>{}(record.data.instance.get()); }
    };
    /// The box plays no part: one that is not a number would not equal itself.
    struct SameRecord {
        bool operator()(const Record& a, const Record& b) const {
            return a.data.instance == b.data.instance && a.key == b.key;
        }
    };
    /// None for events that have cancelled each other.
    using PendingEvents = std::unordered_map<Record, std::optional<StreamEvent>, RecordHash, SameRecord>;

    void UpdateInternal(float unscaledDeltaTime) override;

    const StreamLimiterSettings& m_Settings;
    const StreamInstanceOutput& m_StreamOutput;
    PendingEvents m_StreamEvents;
    /// The keys of `m_StreamEvents` in the order of their arrival.
    std::deque<const Record*> m_StreamQueue;
    bool m_IsWaitingToFinish = false;
};

} // namespace Quarn
