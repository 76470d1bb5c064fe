/*
 * Builds the provider that turns a stream of assets into instances, and plugs it into the node's
 * ports. What arrives at the input goes straight to the provider, which is given the output when
 * it is made.
 */
#include "streaming/nodes/providers/SyncObjectInstanceProviderNode.h"

#include "engine/DrawPacing.h"
#include "engine/scene/Scene.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

std::shared_ptr<SyncObjectInstanceProvider>
SyncObjectInstanceProviderNode::Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                       const ExposedReferenceLookUp& resolver) {
    auto created = std::make_shared<SyncObjectInstanceProvider>(hook.services.eventHub, provider, output);
    created->SetDrawPacing(resolver.ReferencedScene().System<DrawPacing>());
    // The three callbacks hold a bare pointer, so they keep nothing alive: the returned provider
    // must outlive their last call.
    input.streamBegin = std::bind_front(&SyncObjectInstanceProvider::OnStreamInstanceBegin, created.get());
    input.streamEvent = std::bind_front(&SyncObjectInstanceProvider::OnStreamInstanceEvent, created.get());
    input.streamEnd = std::bind_front(&SyncObjectInstanceProvider::OnStreamInstanceEnd, created.get());
    return created;
}

} // namespace Quarn
