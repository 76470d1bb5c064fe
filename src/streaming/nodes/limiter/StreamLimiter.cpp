#include "streaming/nodes/limiter/StreamLimiter.h"

namespace Quarn {
namespace {

std::optional<StreamEvent> Merge(std::optional<StreamEvent> pending, StreamEvent event) {
    const bool cancelOut = (pending == StreamEvent::Added && event == StreamEvent::Removed) ||
                           (pending == StreamEvent::Removed && event == StreamEvent::Added);
    return cancelOut ? std::nullopt : std::optional(event);
}

} // namespace

void StreamLimiter::OnPipelineShutdown() {
    m_StreamQueue.clear();
    m_StreamEvents.clear();
    m_IsWaitingToFinish = false;
    MorvaneTaskNodeProcessor::OnPipelineShutdown();
}

void StreamLimiter::OnStreamInstanceBegin() {
    m_IsWaitingToFinish = false;
    m_StreamOutput.SendBegin();
}

void StreamLimiter::OnStreamInstanceEvent(const Record& record, StreamEvent event) {
    if (m_Settings.m_Bypass) {
        m_StreamOutput.SendStreamEvent(record, event);
        return;
    }

    const auto [entry, isNew] = m_StreamEvents.try_emplace(record);
    entry->second = Merge(entry->second, event);
    if (isNew)
        m_StreamQueue.push_back(&entry->first);
}

void StreamLimiter::UpdateInternal(float) {
    for (int released = 0; !m_Settings.m_Bypass && released < m_Settings.Limit() && !m_StreamQueue.empty();) {
        const auto entry = m_StreamEvents.extract(*m_StreamQueue.front());
        m_StreamQueue.pop_front();
        if (entry.mapped()) {
            ++released;
            m_StreamOutput.SendStreamEvent(entry.key(), *entry.mapped());
        }
    }

    if (m_StreamQueue.empty() && std::exchange(m_IsWaitingToFinish, false))
        m_StreamOutput.SendEnd();
}

} // namespace Quarn
