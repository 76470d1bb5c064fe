/*
 * Runs small pipelines built from JSON or by hand and checks the order in which their nodes start,
 * receive, update and stop. Each node's processor is a recorder that appends a line to one shared
 * list, so the order across nodes can be compared directly. `TakeCalls` empties that list, which
 * limits an expectation to what happened since the previous take. The fixture also captures the
 * log, where failed starts, failed stops and broken links show up.
 */
#include "engine/scene/Scene.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/pipeline/MorvanePipeline.h"
#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"
#include "streaming/pipeline/SettingsReader.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"
#include "support/base/LogCapture.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Global, so it survives from one test to the next; the fixture's constructor clears it.
std::vector<std::string> s_Calls;

// Writes its node's name before each call, as in "root starts".
class Recorder final : public MorvaneTaskNodeProcessor {
public:
    explicit Recorder(std::string name) : m_Name(std::move(name)) {}

    void Note(const std::string& call) const { s_Calls.push_back(m_Name + " " + call); }
    void OnPipelineInitialized() override { Note("starts"); }
    void OnPipelineShutdown() override {
        // Noted before the throw, so that a failing stop still leaves its line.
        Note("stops");
        if (m_Name == "clumsy")
            throw std::runtime_error("Stuck");
    }

private:
    void UpdateInternal(float) override { Note("updates"); }

    std::string m_Name;
};

/// Notes each number and passes it on.
class RelayNode : public MorvaneNode<Recorder> {
public:
    InputPort<int> input;
    // Takes another type than `output` sends, which makes a connection to it fail. It has no
    // handler.
    InputPort<std::string> textInput;
    OutputPort<int> output;
    Param<IMorvaneRootNode> rootParam;
    std::string name = "unnamed";

    // These names are what follows the dot in the JSON, as in "A.rootParam".
    PortList Ports() override {
        return {{"input", input}, {"textInput", textInput}, {"output", output}, {"rootParam", rootParam}};
    }
    void ReadSettings(const SettingsReader& settings) override { settings.Read("name", name); }

private:
    std::shared_ptr<Recorder> Create(MorvaneBootstrapper&, const SyncModelProviderPtr&,
                                     const ExposedReferenceLookUp&) override {
        // Looks up `processor` only when an item arrives, after the recorder returned below has
        // been installed. Noting before sending puts a node's line ahead of those of the nodes it
        // feeds.
        input.streamEvent = [this](int number, StreamEvent event) {
            processor->Note("gets " + std::to_string(number));
            output.SendStreamEvent(number, event);
        };
        return std::make_shared<Recorder>(name);
    }
};

// Its pass is a single synchronous send of 7, so it is over when `Refresh` returns.
class RootNode final : public RelayNode, public IMorvaneRootNode {
    void Refresh() override { output.SendStreamAdded(7); }
    bool IsRefreshing() const override { return false; }
};

class Pipeline : public testing::Test {
protected:
    Pipeline() { s_Calls.clear(); }

    // `connections` is pasted in as the contents of the JSON array, and `boundNode` is the node
    // bound to A's parameter. Node A records as "clumsy", while C has no settings and stays
    // "unnamed".
    static std::shared_ptr<PipelineAsset> Load(const std::string& connections, const std::string& boundNode = "Root") {
        const std::string text = R"({"name": "Test", "nodes": [
            {"id": "A", "type": "Relay", "settings": {"name": "clumsy"}},
            {"id": "Root", "type": "Root", "settings": {"name": "root"}},
            {"id": "B", "type": "Relay", "settings": {"name": "b"}},
            {"id": "C", "type": "Root"}],
            "params": [{"param": "A.rootParam", "node": ")" +
                                 boundNode + R"("}], "connections": [)" + connections + "]}";
        return PipelineAsset::Load(text, {{"Relay", MakeNode<RelayNode>}, {"Root", MakeNode<RootNode>}});
    }

    static std::vector<std::string> TakeCalls() { return std::exchange(s_Calls, {}); }

    // Root feeds B and then A, and B feeds C. B's connection precedes A's although A comes first
    // in the node list, which keeps the two orders apart.
    const std::string branches = R"({"output": "Root.output", "input": "B.input"},
        {"output": "Root.output", "input": "A.input"}, {"output": "B.output", "input": "C.input"})";
    LogCapture log;
    Scene scene;
    MorvanePipeline& pipeline = scene.Create("Pipeline").Add<MorvanePipeline>();
};

TEST_F(Pipeline, RunsNodesInListOrderAndDeliversDepthFirstInConnectionOrder) {
    pipeline.pipelineAsset = Load(branches)->Clone();
    // The pipeline holds the clone, so this shows that the copied parameter points to the clone's
    // own root.
    EXPECT_EQ(pipeline.TryGetNode<RelayNode>()->rootParam.value, pipeline.TryGetNode<RootNode>());

    pipeline.InitializeAndRefreshPipeline(nullptr);
    // Root sends 7 to B, which passes it on to C before Root reaches A. Delivery level by level
    // would put "clumsy gets 7" ahead of "unnamed gets 7".
    EXPECT_THAT(TakeCalls(), ElementsAre("clumsy starts", "root starts", "b starts", "unnamed starts", "b gets 7",
                                         "unnamed gets 7", "clumsy gets 7"));
    scene.Step(0.02f);
    EXPECT_THAT(TakeCalls(), ElementsAre("clumsy updates", "root updates", "b updates", "unnamed updates"));
}

TEST_F(Pipeline, StopsEveryProcessorEvenOnesThatFailOrAreKept) {
    pipeline.pipelineAsset = Load(branches);
    pipeline.InitializeAndRefreshPipeline(nullptr);
    // Keeps one recorder alive past the shutdown, to show that being alive is not enough to
    // receive updates.
    const std::shared_ptr<Recorder> kept = pipeline.TryGetNode<RelayNode>()->processor;
    TakeCalls();

    pipeline.ShutdownPipeline();
    // A second stop, a refresh, a direct send and a frame must add no lines to those of the first
    // stop.
    pipeline.ShutdownPipeline();
    pipeline.RefreshPipeline();
    pipeline.TryGetNode<RootNode>()->output.SendStreamAdded(1);
    scene.Step(0.02f);
    EXPECT_THAT(TakeCalls(), ElementsAre("clumsy stops", "root stops", "b stops", "unnamed stops"));
    EXPECT_TRUE(log.Contains("Stuck"));
    EXPECT_FALSE(pipeline.TryGetNode<RelayNode>()->processor);
}

TEST_F(Pipeline, StopsWhenItsServicesGo) {
    SceneObject& services = scene.Create("Services");
    services.Add<RuntimeMorvaneBootstrapper>();
    pipeline.pipelineAsset = Load(branches);
    pipeline.InitializeAndRefreshPipeline(nullptr);

    services.DestroyNow();
    scene.Step(0.02f);
    // Were the pipeline still running, the frame would have made "unnamed updates" the last line.
    EXPECT_EQ(TakeCalls().back(), "unnamed stops");
}

TEST_F(Pipeline, ABrokenLinkIsReportedAndLeavesParametersUnbound) {
    const std::string connections = "Unable de deserialize PipelineAsset connections in asset: Test";
    const std::string parameters = "Unable de deserialize PipelineAsset parameters in asset: Test";
    // In turn: an unknown input node, an input of another type, a bound node that is no root, an
    // unknown bound node, and no connections at all. The last logs nothing, which is why four
    // errors are expected for five assets, yet its parameter is unbound too.
    for (const auto& asset : {Load(R"({"output": "Root.output", "input": "Nobody.input"})"),
                              Load(R"({"output": "Root.output", "input": "A.textInput"})"), Load(branches, "B"),
                              Load(branches, "Nobody"), Load("")})
        EXPECT_THROW(asset->TryGetNode<RelayNode>()->rootParam.Require(), std::logic_error);
    EXPECT_THAT(log.Lines(Log::Level::Error), ElementsAre(connections, connections, parameters, parameters));

    // An unknown node type, unlike a broken link, makes the load itself throw.
    EXPECT_THROW(PipelineAsset::Load(R"({"nodes": [{"type": "Unknown"}]})", {}), std::runtime_error);
}

TEST_F(Pipeline, NeedsAnAssetWithARoot) {
    pipeline.InitializeAndRefreshPipeline(nullptr);
    EXPECT_TRUE(log.Contains("Unable start pipeline. Please assign a Pipeline Asset."));
    EXPECT_FALSE(pipeline.TryGetNode<RelayNode>());

    pipeline.pipelineAsset = std::make_shared<PipelineAsset>();
    RelayNode& relay = pipeline.pipelineAsset->CreateNode<RelayNode>();
    pipeline.InitializeAndRefreshPipeline(nullptr);
    scene.Step(0.02f);
    EXPECT_TRUE(log.Contains("Cannot start pipeline without a IMorvaneRootNode"));
    // Not even the relay's processor started, although its node exists.
    EXPECT_THAT(TakeCalls(), IsEmpty());

    // The asset that was just refused starts once it has a root, so the failed attempt leaves
    // nothing in the way.
    RootNode& root = pipeline.pipelineAsset->CreateNode<RootNode>();
    pipeline.pipelineAsset->CreateConnection(root.output, relay.input);
    pipeline.pipelineAsset->SetParam(relay.rootParam, root);
    pipeline.InitializeAndRefreshPipeline(nullptr);
    EXPECT_EQ(TakeCalls().back(), "unnamed gets 7");
    EXPECT_EQ(relay.rootParam.value, &root);
    // Both ports are named "output", but connections go by id, which has to differ between nodes.
    EXPECT_NE(root.output.Id(), relay.output.Id());
}

} // namespace
} // namespace Quarn
