#pragma once

#include "streaming/nodes/replacers/StringOperation.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/pipeline/StreamPorts.h"

#include <string>
#include <vector>

namespace Quarn {

/// A rule that swaps the materials whose names match for one of the viewer's own.
struct MaterialReplacerSettings {
    std::shared_ptr<Material> replacementMaterial;
    StringOperation materialNameOperation = StringOperation::kContains;
    std::string materialNameValue;

    /// A rule without a replacement never applies.
    bool TryReplace(std::shared_ptr<Material>& material) const;
};

/// Applies the rules to the top object of each instance. They chain: each sees what the ones before it put in.
class MaterialReplacer final : public IMorvaneNodeProcessor {
public:
    explicit MaterialReplacer(std::vector<MaterialReplacerSettings> rules) : m_Rules(std::move(rules)) {}

    void OnStreamEvent(const SyncedData<Handle<SceneObject>>& synced, StreamEvent event) const;

private:
    std::vector<MaterialReplacerSettings> m_Rules;
};

class MaterialReplacerNode final : public MorvaneNode<MaterialReplacer> {
public:
    SceneObjectInput input;

    PortList Ports() override { return {{"input", input}}; }
    void ReadSettings(const SettingsReader& settings) override;

private:
    std::shared_ptr<MaterialReplacer> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                             const ExposedReferenceLookUp& resolver) override;

    std::vector<MaterialReplacerSettings> m_Settings;
};

} // namespace Quarn
