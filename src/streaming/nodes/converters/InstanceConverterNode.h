#pragma once

#include "streaming/nodes/converters/InstanceConverter.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"

namespace Quarn {

/// Turns fetched instances into scene objects.
class InstanceConverterNode final : public MorvaneNode<InstanceConverter> {
public:
    MaterialCacheParam materialCacheParam;
    MeshCacheParam meshCacheParam;
    StreamInstanceDataInput input;
    SceneObjectOutput output;

    PortList Ports() override;
    void ReadSettings(const SettingsReader& settings) override;

    /// Chooses the parent of what the next run builds. It should have no other children: they end with the run.
    void SetRoot(SceneObject& root, ExposedReferenceLookUp& resolver) const;

private:
    std::shared_ptr<InstanceConverter> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                              const ExposedReferenceLookUp& resolver) override;

    ExposedReference m_Root;
    bool m_GenerateSourceRoots = true;
};

} // namespace Quarn
