#include "streaming/nodes/metadata/MetadataFilterNode.h"

#include "streaming/pipeline/SettingsReader.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

void MetadataFilterNode::ReadSettings(const SettingsReader& reader) {
    reader.Read("m_Safelist", settings.m_Safelist);
    reader.Read("othersMaterial", settings.othersMaterial);
}

std::shared_ptr<MetadataFilter> MetadataFilterNode::Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr&,
                                                           const ExposedReferenceLookUp& resolver) {
    auto filter = std::make_shared<MetadataFilter>(hook.services.eventHub, resolver.ReferencedScene(), settings);
    instanceInput.streamEvent = std::bind_front(&MetadataFilter::OnStreamInstanceEvent, filter.get());
    sceneObjectInput.streamEvent = std::bind_front(&MetadataFilter::OnSceneObjectEvent, filter.get());
    return filter;
}

} // namespace Quarn
