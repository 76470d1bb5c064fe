#include "streaming/nodes/providers/SyncObjectInstanceProviderNode.h"

#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

std::shared_ptr<SyncObjectInstanceProvider> SyncObjectInstanceProviderNode::Create(MorvaneBootstrapper& hook,
                                                                                   const SyncModelProviderPtr& provider,
                                                                                   const ExposedReferenceLookUp&) {
    auto created = std::make_shared<SyncObjectInstanceProvider>(hook.services.eventHub, provider, output);
    input.streamBegin = std::bind_front(&SyncObjectInstanceProvider::OnStreamInstanceBegin, created.get());
    input.streamEvent = std::bind_front(&SyncObjectInstanceProvider::OnStreamInstanceEvent, created.get());
    input.streamEnd = std::bind_front(&SyncObjectInstanceProvider::OnStreamInstanceEnd, created.get());
    return created;
}

} // namespace Quarn
