/*
 * Turns the stored JSON into a linked graph in two stages. `Read` makes the nodes, gives their
 * ports ids and collects the links as text; `Relink` then resolves those ids to ports and joins
 * them. Linking has to wait until every node exists, as a link may name any of them.
 */
#include "streaming/pipeline/PipelineAsset.h"

#include "platform/Log.h"
#include "streaming/pipeline/SettingsReader.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <unordered_map>

namespace Quarn {
namespace {

using PortTable = std::unordered_map<std::string, Port*>;

std::string Text(const SettingsReader& record, std::string_view field) {
    std::string text;
    record.Read(field, text);
    return text;
}

// Gives null both for an unknown id and for a port of another kind, so callers check once.
template <class Kind>
Kind* FindPort(const PortTable& ports, const std::string& id) {
    const auto entry = ports.find(id);
    return entry == ports.end() ? nullptr : dynamic_cast<Kind*>(entry->second);
}

} // namespace

std::shared_ptr<PipelineAsset> PipelineAsset::Load(std::string text, NodeRegistry registry) {
    auto asset = std::make_shared<PipelineAsset>();
    asset->m_Text = std::move(text);
    asset->m_Registry = std::move(registry);
    asset->Read();
    asset->Relink();
    return asset;
}

std::shared_ptr<PipelineAsset> PipelineAsset::Clone() const {
    // The parser rejects empty text, so an asset without text was not loaded.
    if (m_Text.empty())
        throw std::logic_error("Only a loaded pipeline asset can be cloned.");
    // Reads the text again, so nodes and links added since loading are not in the copy.
    return Load(m_Text, m_Registry);
}

void PipelineAsset::Read() {
    const nlohmann::json document = nlohmann::json::parse(m_Text);
    const SettingsReader asset(document);
    m_Name = Text(asset, "name");

    std::unordered_map<std::string, IMorvaneNode*> nodesById;
    for (const SettingsReader& record : asset.List("nodes")) {
        const std::string type = Text(record, "type");
        const auto maker = m_Registry.find(type);
        if (maker == m_Registry.end())
            throw std::runtime_error("The pipeline asset " + m_Name + " names an unknown node type: " + type);

        // The node is held by pointer, so this reference and those in `nodesById` survive the
        // growth of the vector.
        IMorvaneNode& node = *m_Nodes.emplace_back(maker->second());
        const std::string id = Text(record, "id");
        nodesById[id] = &node;
        // A member `input` of a node with the id `filter` gets `filter.input`, which is how
        // connections and parameters name it.
        for (const NamedPort& member : node.Ports())
            member.port.SetId(id + '.' + std::string(member.name));
        node.ReadSettings(record.Group("settings"));
    }

    for (const SettingsReader& record : asset.List("connections"))
        m_Connections.push_back({Text(record, "output"), Text(record, "input")});
    // An id that no node has yields a null node here, which `Relink` reports.
    for (const SettingsReader& record : asset.List("params"))
        m_Params.push_back({Text(record, "param"), nodesById[Text(record, "node")]});
}

void PipelineAsset::Relink() {
    if (m_Connections.empty())
        return;

    PortTable ports;
    for (const auto& node : m_Nodes) {
        for (const NamedPort& member : node->Ports())
            ports[member.port.Id()] = &member.port;
    }

    for (const Connection& connection : m_Connections) {
        auto* output = FindPort<IOutput>(ports, connection.output);
        auto* input = FindPort<IInput>(ports, connection.input);
        // The first failure ends the linking: earlier connections stay, while later ones and all
        // parameters are left out.
        if (!output || !input || !output->TryConnect(*input)) {
            Log::Error("Unable de deserialize PipelineAsset connections in asset: {}", m_Name);
            return;
        }
    }

    for (const ParamBinding& binding : m_Params) {
        auto* param = FindPort<IParam>(ports, binding.key);
        if (!param || !binding.value || !param->TryBind(*binding.value)) {
            Log::Error("Unable de deserialize PipelineAsset parameters in asset: {}", m_Name);
            return;
        }
    }
}

// `SetParam` has already set the value by now, so a value that is not a node still works but goes
// unrecorded.
void PipelineAsset::RecordParam(const IParam& param, IMorvaneNode* node) {
    if (node)
        m_Params.push_back({param.Id(), node});
    else
        Log::Error("Node Params values must derive from MorvaneNode.");
}

} // namespace Quarn
