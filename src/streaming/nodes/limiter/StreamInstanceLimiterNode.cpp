#include "streaming/nodes/limiter/StreamInstanceLimiterNode.h"

#include "streaming/pipeline/SettingsReader.h"

namespace Quarn {

void StreamInstanceLimiterNode::ReadSettings(const SettingsReader& reader) {
    reader.Read("m_Bypass", settings.m_Bypass);
    reader.Read("m_Limit", settings.m_Limit);
}

std::shared_ptr<StreamLimiter> StreamInstanceLimiterNode::Create(MorvaneBootstrapper&, const SyncModelProviderPtr&,
                                                                 const ExposedReferenceLookUp&) {
    auto limiter = std::make_shared<StreamLimiter>(settings, instanceOutput);
    instanceInput.streamBegin = std::bind_front(&StreamLimiter::OnStreamInstanceBegin, limiter.get());
    instanceInput.streamEvent = std::bind_front(&StreamLimiter::OnStreamInstanceEvent, limiter.get());
    instanceInput.streamEnd = std::bind_front(&StreamLimiter::OnStreamInstanceEnd, limiter.get());
    return limiter;
}

} // namespace Quarn
