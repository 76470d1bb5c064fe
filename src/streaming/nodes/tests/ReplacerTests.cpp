/*
 * Checks the nodes that swap materials or whole objects of a streamed model according to rules.
 * The fixture registers three inactive trees as templates and offers a model with an oak and a
 * wall. A test states its rules as JSON; Stream hands them to the node before it opens the model
 * and settles, so the scene can be read straight afterwards.
 */
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "streaming/nodes/converters/InstanceConverterNode.h"
#include "streaming/nodes/replacers/MaterialReplacerNode.h"
#include "streaming/nodes/replacers/ObjectReplacerNode.h"
#include "streaming/pipeline/SettingsReader.h"
#include "support/base/LogCapture.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

using namespace TestModels;

class Replacers : public testing::Test {
protected:
    Replacers() {
        // Unit cubes stretched to heights 1, 2 and 3. They are inactive so that the templates do
        // not show themselves, and rules refer to them by the names registered here.
        for (const int height : {1, 2, 3}) {
            SceneObject& tree = scene.Create("Tree " + std::to_string(height));
            tree.SetActive(false);
            tree.SetLocalScale({1, height, 1});
            tree.Add<MeshVisual>(Primitives::Cube());
            rig.pipeline.SetReferenceValue(tree.Name(), tree);
        }
    }

    template <class Node>
    void Stream(const nlohmann::json& rules) {
        PipelineAsset& asset = *rig.pipeline.pipelineAsset;
        // The node is created and connected once. A test that streams several times would
        // otherwise add another replacer on each call.
        if (!asset.TryGetNode<Node>())
            asset.CreateConnection(rig.GetNode<InstanceConverterNode>().output, asset.CreateNode<Node>().input);
        const nlohmann::json settings{{"rules", rules}};
        rig.GetNode<Node>().ReadSettings(SettingsReader(settings));
        rig.Open(model);
        rig.Settle();
    }

    // The text is pasted into the rule as it is, so it must be complete JSON members without a
    // comma at the end. "Plant" is contained in "Planting" but not in "Walls", so the oak
    // qualifies and the wall does not.
    void ReplacePlants(const std::string& fields) {
        Stream<ObjectReplacerNode>(nlohmann::json::parse(R"([{"conditions": [
            {"parameter": "Mark", "value": ""}, {"parameter": "Category", "operation": "kContains", "value": "Plant"}], )" +
                                                         fields + "}]"));
    }

    Scene scene;
    StreamingRig rig{scene, MakeDirectPipelineAsset()};
    std::shared_ptr<MemoryModelProvider> model =
        ModelOfBoxes({{"oak", Vec3(0), {1, 2.5f, 1}, "Planting"}, {"wall", Vec3(0), Vec3(1), "Walls"}});
};

TEST_F(Replacers, MaterialRulesChain) {
    // Each rule sees the result of the one before: "cube" becomes "Alpha", which contains "Alp"
    // and becomes "Beta". The third rule needs the whole name, so "Bet" does not match, and the
    // fourth matches but names no replacement and changes nothing.
    Stream<MaterialReplacerNode>(nlohmann::json::parse(R"([
        {"materialNameOperation": "kMatch", "materialNameValue": "cube",
         "replacementMaterial": {"name": "Alpha", "shader": "Unlit/Opaque"}},
        {"materialNameValue": "Alp",
         "replacementMaterial": {"name": "Beta", "shader": "Unlit/Opaque", "properties": {"_Color": [1, 0, 0, 1]}}},
        {"materialNameOperation": "kMatch", "materialNameValue": "Bet", "replacementMaterial": {"shader": "Line"}},
        {"materialNameValue": "Beta"}])"));

    const MaterialPtr material = rig.Instance("wall").Get<MeshVisual>().GetMaterial();
    EXPECT_EQ(material->Name(), "Beta");
    EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0, 0, 1}));
}

TEST_F(Replacers, TheTemplateClosestInHeightReplacesAnObjectOnce) {
    // The oak is 2.5 high, as far from 2 as from 3, and gets Tree 2.
    ReplacePlants(R"("replacementObjectTemplates": ["Tree 1", "Tree 2", "Tree 3"])");
    // At a height of 3 the third tree would fit best, but the oak already has its replacement and
    // keeps it, without a second child.
    PutBox(*model, {"oak", Vec3(0), {1, 3, 1}, "Planting"});
    rig.Refresh();
    rig.Settle();

    const SceneObject& oak = rig.Instance("oak");
    ASSERT_EQ(oak.ChildCount(), 1);
    EXPECT_EQ(oak.FirstChild()->Name(), "Tree 2 (Replacement)");
    // The copy has to be live although its template is inactive, while the oak's own mesh is
    // switched off and not removed.
    EXPECT_TRUE(oak.FirstChild()->Get<MeshVisual>().IsLive());
    EXPECT_FALSE(oak.Get<MeshVisual>().IsEnabled());
    EXPECT_EQ(rig.Instance("wall").ChildCount(), 0);
}

TEST_F(Replacers, AReplacementIsAlignedOrScaled) {
    struct Case {
        std::string fields;
        float height;
        float scale;
    };
    // Tree 1 is 1 high with its centre in the middle, and the oak reaches from 0 to 2.5. Standing
    // on the ground the centre is at 0.5, at the top 2.5 - 0.5 = 2, in the middle 1.25. Scaling
    // multiplies each axis by 2.5 / 1, which puts the centre at 1.25 too.
    const Case cases[] = {{R"("isScaled": false)", 0.5f, 1},
                          {R"("heightAlign": "Top")", 2, 1},
                          {R"("heightAlign": "Center")", 1.25f, 1},
                          {R"("isScaled": true)", 1.25f, 2.5f}};
    for (const Case& expected : cases) {
        ReplacePlants(R"("replacementObjectTemplates": ["Tree 1"], )" + expected.fields);
        const SceneObject& tree = *rig.Instance("oak").FirstChild();
        EXPECT_FLOAT_EQ(tree.Position().y, expected.height) << expected.fields;
        EXPECT_EQ(tree.LocalScale(), Vec3(expected.scale)) << expected.fields;
    }
}

TEST_F(Replacers, AnObjectThatCannotBeMeasuredStaysAsItIs) {
    const LogCapture log;
    // Overwrites the shared "cube" with an object that has no mesh, so there is no height to
    // compare with the templates.
    model->Put(SyncObject("cube", "empty"));
    ReplacePlants(R"("replacementObjectTemplates": ["Tree 1", "Tree 2"])");
    EXPECT_EQ(rig.Instance("oak").ChildCount(), 0);
    // The failure ends up in the log and is not raised as a streaming error; the object itself
    // counts as built.
    EXPECT_TRUE(rig.streamingErrors.empty());
    EXPECT_TRUE(log.Contains("could not be replaced"));
}

} // namespace
} // namespace Quarn
