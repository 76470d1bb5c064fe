#pragma once

#include "streaming/nodes/replacers/ObjectReplacerSettings.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/pipeline/StreamPorts.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"

#include <vector>

namespace Quarn {

/// Gives each object to the first rule that replaces it.
class ObjectReplacer final : public IMorvaneNodeProcessor {
public:
    explicit ObjectReplacer(std::vector<ObjectReplacerSettings> rules) : m_Rules(std::move(rules)) {}

    void OnStreamEvent(const SyncedData<Handle<SceneObject>>& synced, StreamEvent event) const;

private:
    std::vector<ObjectReplacerSettings> m_Rules;
};

class ObjectReplacerNode final : public MorvaneNode<ObjectReplacer> {
public:
    SceneObjectInput input;

    PortList Ports() override { return {{"input", input}}; }
    void ReadSettings(const SettingsReader& settings) override;

private:
    /// The asset can only name the templates; they are looked up for each run.
    struct StoredRule {
        ObjectReplacerSettings rule;
        std::vector<std::string> templateNames;
    };

    std::shared_ptr<ObjectReplacer> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                           const ExposedReferenceLookUp& resolver) override;

    std::vector<StoredRule> m_Settings;
};

} // namespace Quarn
