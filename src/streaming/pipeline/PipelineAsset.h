#pragma once

#include "streaming/pipeline/NodeRegistry.h"
#include "streaming/pipeline/Ports.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

/// A pipeline graph: its nodes, the connections between their ports and the bindings of their parameters.
///
/// The order of the nodes is the order in which they update and shut down; the order of the connections is the order
/// in which an output serves its inputs. docs/streaming.md describes the stored form.
class PipelineAsset {
public:
    struct Connection {
        std::string output;
        std::string input;

        bool operator==(const Connection&) const = default;
    };

    /// Throws for text that is not an asset or that names an unknown node type. A link that cannot be made is logged
    /// and leaves the asset partly linked.
    static std::shared_ptr<PipelineAsset> Load(std::string text, NodeRegistry registry);

    /// A second graph as this one was loaded, with nodes of its own. Throws for an asset that was built in code.
    std::shared_ptr<PipelineAsset> Clone() const;

    const std::vector<std::unique_ptr<IMorvaneNode>>& Nodes() const { return m_Nodes; }
    const std::vector<Connection>& Connections() const { return m_Connections; }

    template <class Node>
    Node& CreateNode() {
        return static_cast<Node&>(*m_Nodes.emplace_back(MakeNode<Node>()));
    }

    template <class T>
    void CreateConnection(OutputPort<T>& output, InputPort<T>& input) {
        output.ConnectInput(input);
        m_Connections.push_back({output.Id(), input.Id()});
    }

    template <class T>
    void SetParam(Param<T>& param, std::type_identity_t<T>& value) {
        param.value = &value;
        RecordParam(param, dynamic_cast<IMorvaneNode*>(&value));
    }

    /// The first node of that type, or none.
    template <class Node>
    Node* TryGetNode() const {
        const std::vector<Node*> found = GetNodes<Node>();
        return found.empty() ? nullptr : found.front();
    }

    template <class Node>
    std::vector<Node*> GetNodes() const {
        std::vector<Node*> found;
        for (const auto& node : m_Nodes) {
            if (auto* match = dynamic_cast<Node*>(node.get()))
                found.push_back(match);
        }
        return found;
    }

private:
    struct ParamBinding {
        std::string key;
        IMorvaneNode* value = nullptr;
    };

    void Read();
    void Relink();
    void RecordParam(const IParam& param, IMorvaneNode* node);

    std::string m_Name;
    std::vector<std::unique_ptr<IMorvaneNode>> m_Nodes;
    std::vector<Connection> m_Connections;
    std::vector<ParamBinding> m_Params;

    std::string m_Text;
    NodeRegistry m_Registry;
};

} // namespace Quarn
