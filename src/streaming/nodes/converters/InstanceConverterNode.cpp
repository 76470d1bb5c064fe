/*
 * Prepares the place in the scene where instances are built and starts an InstanceConverter on it.
 * Create settles the root first, then hands it to the converter with the two caches and the
 * output. Events go through the converter, while the stream's begin and end pass directly from
 * input to output.
 */
#include "streaming/nodes/converters/InstanceConverterNode.h"

#include "engine/scene/Scene.h"
#include "streaming/pipeline/SettingsReader.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

PortList InstanceConverterNode::Ports() {
    return {
        {"materialCacheParam", materialCacheParam},
        {"meshCacheParam", meshCacheParam},
        {"input", input},
        {"output", output},
    };
}

void InstanceConverterNode::ReadSettings(const SettingsReader& settings) {
    settings.Read("m_Root", m_Root);
    settings.Read("m_GenerateSourceRoots", m_GenerateSourceRoots);
}

void InstanceConverterNode::SetRoot(SceneObject& root, ExposedReferenceLookUp& resolver) const {
    // This only records the root with the resolver. Create looks it up, so a converter that
    // already exists keeps its old root.
    resolver.SetReferenceValue(m_Root.exposedName, root);
}

std::shared_ptr<InstanceConverter> InstanceConverterNode::Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr&,
                                                                 const ExposedReferenceLookUp& resolver) {
    InstanceConverter::Hierarchy hierarchy{.root = m_Root.Resolve(resolver),
                                           .generateSourceRoots = m_GenerateSourceRoots};
    // With no root assigned, one is made in the referenced scene. Marking it as owned makes the
    // converter destroy it at shutdown, where an assigned root would lose only its children.
    if (!hierarchy.root) {
        hierarchy.root = resolver.ReferencedScene().Create("root");
        hierarchy.ownsRoot = true;
    }

    // The converter keeps references to both caches and to this node's output, so they must
    // outlive it.
    auto created = std::make_shared<InstanceConverter>(hook.services.eventHub, hook.services.memoryTracker, hierarchy,
                                                       meshCacheParam.Require(), materialCacheParam.Require(), output);
    input.streamBegin = [this] { output.SendBegin(); };
    input.streamEvent = std::bind_front(&InstanceConverter::OnStreamEvent, created.get());
    input.streamEnd = [this] { output.SendEnd(); };
    return created;
}

} // namespace Quarn
